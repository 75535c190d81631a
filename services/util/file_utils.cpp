/*
 * Works on files whose paths are in the ANSI code page. Except for RemoveFileA, which calls the
 * system directly, paths are widened by FromAnsi before the standard library sees them.
 * WriteBytesToFile has EnsureDirectory make the folder first and turns its exception into false.
 */
#include "util/file_utils.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "util/encoding.h"
#include "util/string_convert.h"

namespace fs = std::filesystem;

namespace {

// Narrow paths are in the ANSI code page; the standard library would read them byte for byte.
fs::path FromAnsi(const char* path) { return fs::path(NarrowToWide(path, CP_ACP)); }

}  // namespace

bool EnsureDirectory(const char* file) {
  if (!file) return false;
  const fs::path folder = FromAnsi(file).parent_path();
  if (folder.empty()) return false;
  // One status query answers both whether the folder is there and whether it is a folder.
  const fs::file_status status = fs::status(folder);
  if (fs::exists(status)) return fs::is_directory(status);
  std::error_code ec;
  // A failure here comes back as false through ec, while the status query above raises.
  return fs::create_directories(folder, ec);
}

bool FileExistsA(const char* path) { return path && fs::exists(FromAnsi(path)); }

bool RemoveFileA(const char* path) { return path && DeleteFileA(path) == TRUE; }

SOUI::SStringA GetParentFolderA(const char* path) {
  if (!path) return {};
  return SOUI::SStringA(WideToAnsi(FromAnsi(path).parent_path().wstring()));
}

std::vector<char> ReadFileBytes(const char* path) {
  if (!path) return {};
  std::ifstream in(FromAnsi(path), std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return {};
  in.seekg(0, std::ios::beg);
  // A 3-byte file gives 4 bytes and an empty file gives 1, so an empty vector means failure.
  std::vector<char> bytes(static_cast<size_t>(size) + 1, '\0');
  in.read(bytes.data(), size);
  // A file that became shorter after it was measured counts as unreadable.
  if (in.gcount() != size) return {};
  return bytes;
}

bool WriteBytesToFile(const SOUI::SStringA& path, const std::vector<char>& bytes) {
  if (path.IsEmpty() || path[path.GetLength() - 1] == '\\') return false;
  try {
    if (!EnsureDirectory(path.c_str())) return false;
  } catch (const fs::filesystem_error&) {
    return false;
  }
  std::ofstream out(FromAnsi(path.c_str()), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check after it also sees errors from the last write.
  out.close();
  return !out.fail();
}
