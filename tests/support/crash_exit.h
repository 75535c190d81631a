// Makes a crash end the process with a failure code. Under Wine a crashed process otherwise exits
// with the low byte of its exception code, which is 0 for some crashes (a write to an unmapped high
// address), so a crash could pass for a clean end. Linking crash_exit.cpp into a program installs
// the filter before any other static object of the program is built.
#pragma once

namespace testsupport {

// The exit code of a program that crashed. Nonzero in its low byte as well (0xAD, 173), which is
// all a Linux parent sees of a Wine process's exit code.
inline constexpr unsigned kCrashExitCode = 0xC0DEDEAD;

// Puts the filter in place again, should anything have replaced it since the program began.
void KeepCrashExit();

}  // namespace testsupport
