// Paths of the shell's special folders.
#pragma once

#include <string>

// The path of the shell folder `csidl` (CSIDL_...); empty when the shell does not know it or it has
// no file-system path.
std::wstring GetSpecialFolderPath(int csidl);

// The desktop folder shared by all users; empty when it cannot be determined.
std::wstring GetCommonDesktopPath();

// The user's temporary folder as the system gives it, ending with a backslash; empty when it
// cannot be determined.
std::wstring GetTempFolderPath();
