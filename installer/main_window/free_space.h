// Free space of the drive an install folder lies on, as the window shows it.
#pragma once

#include <optional>
#include <string>

// FormatByteSize of the bytes available to this user on the drive named by the folder's first
// three characters ("C:\"); nothing when that is no drive whose space can be read.
std::optional<std::wstring> FreeSpaceText(const std::wstring& install_folder);
