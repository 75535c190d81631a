// Opening a page's popup target in the user's web browser.
#pragma once

#include <windows.h>

#include <string>

// The shell's open operation (ShellExecuteW's shape); tests put their own in its place.
using ShellOpenFunction = HINSTANCE (*)(HWND, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int);
// Replaces the shell's open; null puts ShellExecuteW back. Returns the one it replaced.
ShellOpenFunction SetShellOpen(ShellOpenFunction open);

// True for an http or https address (scheme in any case).
bool IsWebAddress(const wchar_t* url);
// The URL with the characters that could end or split a quoted command-line argument
// (quotes, backslashes, spaces, controls) percent-encoded.
std::wstring EncodeForCommandLine(const std::wstring& url);
// Opens a web address with the shell, with COM set up on the calling thread; when the shell
// cannot, hands the encoded address, quoted, to "iexplore.exe". Other targets are not opened.
void OpenPopupInUserBrowser(const wchar_t* url);
