// Where a download is saved: the user picks it in the system's save dialog.
#pragma once

#include <windows.h>

#include <string>

namespace qqgame {

// The file name proposed for a download: the URL read as a path, cut at its first "?", and its last
// component (the text after the last "/" or "\").
std::wstring ProposedFileName(const std::wstring& url);

// Shows the save dialog over `owner` on the UI thread (through the kit's notify centre; the caller
// waits, and on the UI thread it runs at once) with the proposed name (at most 258 characters of
// it) and the filters "所有文件 (*.*)" and "应用程序 (*.exe)". The folder must exist and an existing
// file is replaced only when the user agrees. The chosen path, or empty when the user cancelled.
std::wstring AskSavePath(HWND owner, const std::wstring& proposedName);

}  // namespace qqgame
