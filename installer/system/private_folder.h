// A folder of its own under the temporary folder that only administrators and the system can
// write to: a program that runs elevated from there cannot have its files swapped or a DLL placed
// beside it by an ordinary process of the same user, who can write anywhere else in %TEMP%.
#pragma once

#include <string>

// The access the folder gets: full control for Administrators and SYSTEM, nothing inherited from
// the temporary folder; files created in it inherit the same.
inline constexpr wchar_t kPrivateFolderAccess[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

// Creates a new folder "<temp>\<prefix><random>" with that access and returns its path (no
// trailing backslash). The folder never existed before: a name someone else took first is not
// used. Empty when no folder could be made.
std::wstring CreatePrivateTempFolder(const std::wstring& prefix);
