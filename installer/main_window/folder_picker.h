// The shell's folder picker, and the install folder made from a picked folder.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Shows the shell's folder dialog (file-system folders only) owned by `owner` and returns the
// folder's path; nothing when the dialog cannot be shown or is cancelled. COM must be initialised.
std::optional<std::wstring> PickFolder(HWND owner, const wchar_t* title);

// The product's folder inside a picked folder: one trailing backslash dropped, then "\Tallisko"
// ("D:\" gives "D:\Tallisko", "D:\Apps" gives "D:\Apps\Tallisko").
std::wstring InstallFolderIn(std::wstring picked);
