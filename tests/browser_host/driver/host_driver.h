// Drives the browser dialogs' host program from outside, for its tests and the demo: starts it for
// one dialog over a page, finds its windows, and tells when the loopback peer served the page.
#pragma once

#include <windows.h>

#include <string>

#include "ui_driver.h"

namespace hostdriver {

// Titles of the host's window and of its dialogs' windows.
inline const wchar_t kHostTitle[] = L"Tallisko 浏览器宿主";
inline const wchar_t kDialogTitle[] = L"Tallisko";

// Starts `program` for the dialog ("browser" or "native") over `url`, naming `config`.
e2e::Process StartForDialog(const std::wstring& program, const wchar_t* dialog, const std::wstring& url,
                            const std::wstring& config);
// The visible top-level window of the process with that title, or null.
HWND WindowTitled(DWORD pid, const std::wstring& title);
// True once the peers' log (their state folder's "peers.log") shows a GET of this path and query.
bool PeerServed(const std::wstring& peersLog, const std::string& pathAndQuery);

}  // namespace hostdriver
