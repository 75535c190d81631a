// Where the host program opens the browser dialogs: each runs its dialog modally over `owner` with
// the page `url` and returns the dialog's result. UI thread only; the window kit, the browser control
// and the framework host must be set up.
#pragma once

#include <windows.h>

#include <string>

// The framework's browser dialog over "LAYOUT:xml_browser_dlg" (or its full-screen layout).
int RunBrowserDialogFromHost(HWND owner, const std::wstring& url);
// The native browser dialog over "LAYOUT:xml_native_browser_impl", with its close window.
int RunNativeDialogFromHost(HWND owner, const std::wstring& url);
