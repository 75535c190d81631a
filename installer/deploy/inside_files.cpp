/*
 * Makes folders and files below a root and refuses links on the way. The constructor resolves the
 * root's final path once; if that stays empty, MakeFolders and OpenForWriting fail with
 * ERROR_PATH_NOT_FOUND. MakeFolders checks each part by its path, while OpenForWriting checks the
 * handle it has already opened, and CopyInto writes through OpenForWriting. OpenForWriting makes
 * no folders, so MakeFolders has to come first for a file in a new folder.
 */
#include "deploy/inside_files.h"

#include <memory>

namespace {

bool Fail(DWORD code) {
  SetLastError(code);
  return false;
}

}  // namespace

InsideFolder::InsideFolder(std::wstring root) : root_(std::move(root)) {
  // A folder can be opened only with FILE_FLAG_BACKUP_SEMANTICS. A link at the root itself is
  // followed here, so root_final_ names its target.
  win::UniqueHandle h = win::FromFileHandle(CreateFileW(root_.c_str(), FILE_READ_ATTRIBUTES,
                                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (h) root_final_ = FinalPathOfHandle(h.get());
}

bool InsideFolder::MakeFolders(const std::wstring& relative) const {
  if (!ok()) return Fail(ERROR_PATH_NOT_FOUND);
  std::wstring path = root_;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = relative.find(L'\\', start);
    if (end == std::wstring::npos) end = relative.size();
    // Empty parts are skipped, so a doubled or trailing backslash does no harm: "a\\b\" makes a,
    // then a\b.
    if (end > start) {
      path += L"\\" + relative.substr(start, end - start);
      DWORD attributes = GetFileAttributesW(path.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Another process may make the folder first; its attributes are then read again, so it
        // passes the same checks.
        if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
        attributes = GetFileAttributesW(path.c_str());
      }
      if (attributes == INVALID_FILE_ATTRIBUTES) return false;
      // A junction carries the directory attribute too, so the directory test alone would let it
      // through.
      if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return Fail(kErrorReparsePointEncountered);
      if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Fail(ERROR_DIRECTORY);
    }
    start = end + 1;
  }
  return true;
}

win::UniqueHandle InsideFolder::OpenForWriting(const std::wstring& relative) const {
  if (!ok()) {
    Fail(ERROR_PATH_NOT_FOUND);
    return {};
  }
  // Opened without emptying it: what the handle leads to is checked before anything changes.
  win::UniqueHandle h = win::FromFileHandle(CreateFileW((root_ + L"\\" + relative).c_str(),
                                                        GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES, FILE_SHARE_READ,
                                                        nullptr, OPEN_ALWAYS,
                                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!h) return {};
  // The open flag keeps only a link in the last part from being followed, hence the comparison
  // with the path expected below root_final_.
  if (IsLinkHandle(h.get(), root_final_ + L"\\" + relative)) {
    Fail(kErrorReparsePointEncountered);
    return {};
  }
  // The zeroed structure puts the end of file at 0, which empties the file.
  FILE_END_OF_FILE_INFO empty{};
  if (!SetFileInformationByHandle(h.get(), FileEndOfFileInfo, &empty, sizeof empty)) return {};
  return h;
}

bool InsideFolder::CopyInto(const std::wstring& source, const std::wstring& relative) const {
  win::UniqueHandle from = win::FromFileHandle(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                                           nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!from) return false;
  win::UniqueHandle to = OpenForWriting(relative);
  if (!to) return false;
  constexpr DWORD kChunk = 1 << 20;
  const auto buffer = std::make_unique<char[]>(kChunk);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(from.get(), buffer.get(), kChunk, &got, nullptr)) return false;
    // A successful read of 0 bytes is the end of the source; an empty source gives an empty file.
    if (got == 0) return true;
    DWORD written = 0;
    if (!WriteFile(to.get(), buffer.get(), got, &written, nullptr) || written != got) return false;
  }
}
