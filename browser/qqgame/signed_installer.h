// Running a downloaded installer only when its Authenticode signature verifies.
//
// The check is WinVerifyTrust's generic one: the signature must be intact and match every signed
// byte of the file, and its certificate chain must be one the system accepts. Under Wine a
// self-signed certificate is accepted (measured), so there the check proves that the file is the one
// its signer signed, not who signed it. The file is held open from the check until the installer
// has ended, with writing and deletion denied to everyone else, so what runs is what was checked.
#pragma once

#include <windows.h>

#include <string>

namespace qqgame {

// True when the open file (named by `path`) carries a signature that verifies.
bool SignatureVerifies(HANDLE file, const std::wstring& path);
// Runs "\"<path>\" <arguments>" hidden, without a console window, in the current folder, and waits
// until it ends, when the file exists and its signature verifies. True when it was started; its
// exit code is not looked at.
bool RunSignedInstaller(const std::wstring& path, const std::wstring& arguments);

}  // namespace qqgame
