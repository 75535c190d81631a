/*
 * Asks Windows for the space at a folder's drive root and formats it: "D:\Apps" is asked as "D:\".
 */
#include "main_window/free_space.h"

#include <windows.h>

#include "deploy/byte_size.h"

std::optional<std::wstring> FreeSpaceText(const std::wstring& install_folder) {
  const std::wstring drive = install_folder.substr(0, 3);
  ULARGE_INTEGER available = {};
  if (!GetDiskFreeSpaceExW(drive.c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return FormatByteSize(static_cast<std::int64_t>(available.QuadPart));
}
