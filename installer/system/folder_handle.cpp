/*
 * Ties a folder to an open handle and to the final path it is expected to have, and treats a
 * difference between the two as a link. Open works that path out from the parent folder; OpenChild
 * extends it by one name, so a walk down a tree carries it along. Listing, opening and removing
 * entries go through the handle. Deletion only marks an object, so a child's handle must close
 * before its parent can count as empty.
 */
#include "system/folder_handle.h"

#include <winternl.h>

#include <memory>

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// DELETE is requested at opening so that Delete can later mark this same handle instead of opening
// the path again.
constexpr ACCESS_MASK kFolderAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | DELETE | SYNCHRONIZE;
constexpr size_t kListBuffer = 64 * 1024;

// Returns false so that callers can fail in one expression, and sets the last error as well as the
// optional output.
bool Fail(DWORD code, DWORD* error) {
  if (error) *error = code;
  SetLastError(code);
  return false;
}

// Opens `name` relative to the open folder `parent`, without following a link where the system
// allows it.
win::UniqueHandle OpenRelative(HANDLE parent, const std::wstring& name, ACCESS_MASK access, ULONG options,
                               DWORD* error) {
  UNICODE_STRING text;
  text.Buffer = const_cast<wchar_t*>(name.c_str());
  // The length counts bytes without a terminator: "abc" gives 6.
  text.Length = text.MaximumLength = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  OBJECT_ATTRIBUTES attributes;
  // With `parent` as the root the name is resolved from the open folder, so a change to the path
  // above it cannot redirect the opening.
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, parent, nullptr);
  IO_STATUS_BLOCK io{};
  HANDLE h = nullptr;
  const NTSTATUS status = NtCreateFile(&h, access | SYNCHRONIZE, &attributes, &io, nullptr, 0, kShareAll, FILE_OPEN,
                                       options | FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (status < 0) {
    Fail(RtlNtStatusToDosError(status), error);
    return {};
  }
  return win::UniqueHandle(h);
}

// The parent's final path + "\" + name: where a real entry of that folder is.
std::wstring ChildPath(const std::wstring& folder_final, const std::wstring& name) {
  return folder_final + L"\\" + name;
}

bool MarkForDeletion(HANDLE h, DWORD* error) { return DeleteOnClose(h) || Fail(GetLastError(), error); }

}  // namespace

bool DeleteOnClose(HANDLE handle) {
  FILE_DISPOSITION_INFO dispose{TRUE};
  return SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose) != FALSE;
}

std::wstring FinalPathOfHandle(HANDLE handle) {
  // On success the returned length leaves out the terminator and is below the buffer size;
  // otherwise it is the size needed. A path of 300 characters returns 301 for the first 260, the
  // buffer grows to 302, and the second call returns 300.
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()), 0);
    if (n == 0) return {};
    if (n < final.size()) {
      final.resize(n);
      return final;
    }
    final.resize(n + 1);
  }
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// Errs towards a link: when either path is unknown the answer is true, so the caller does not
// enter the folder.
bool IsLinkHandle(HANDLE handle, const std::wstring& expected_final) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag) &&
      (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return true;
  }
  const std::wstring final = FinalPathOfHandle(handle);
  return final.empty() || expected_final.empty() || !SamePath(final, expected_final);
}

FolderHandle::FolderHandle(win::UniqueHandle handle, std::wstring expected_final) : handle_(std::move(handle)) {
  // Must run before the next line, which moves `expected_final` away. For a real folder both paths
  // agree apart from letter case, so the expected one is kept.
  link_ = IsLinkHandle(handle_.get(), expected_final);
  final_ = link_ ? FinalPathOfHandle(handle_.get()) : std::move(expected_final);
}

FolderHandle FolderHandle::Open(const std::wstring& path, DWORD* error) {
  // Where a real folder at `path` would finally be: its parent's final path and its own name.
  wchar_t full[MAX_PATH * 2];
  wchar_t* name = nullptr;
  const DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, &name);
  if (n == 0 || n >= std::size(full)) {
    Fail(n == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE, error);
    return {};
  }
  std::wstring whole(full, n);
  // The long form: a short (8.3) last name would not match the name the folder finally has.
  wchar_t longer[MAX_PATH * 2];
  const DWORD m = GetLongPathNameW(whole.c_str(), longer, static_cast<DWORD>(std::size(longer)));
  if (m > 0 && m < std::size(longer)) whole.assign(longer, m);
  while (whole.size() > 3 && (whole.back() == L'\\' || whole.back() == L'/')) whole.pop_back();
  // Backup semantics are required to get a handle to a folder at all; the reparse flag asks for a
  // link itself rather than its target.
  win::UniqueHandle h = win::FromFileHandle(CreateFileW(whole.c_str(), kFolderAccess, kShareAll, nullptr, OPEN_EXISTING,
                                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                                        nullptr));
  if (!h) {
    Fail(GetLastError(), error);
    return {};
  }
  const size_t cut = whole.find_last_of(L"\\/");
  std::wstring expected;
  if (cut == std::wstring::npos || whole.size() <= 3) {
    expected = FinalPathOfHandle(h.get());  // the root of a drive: nothing above it can be a link
  } else {
    // Opened without the reparse flag, so links higher up are followed and only the last name is
    // judged. For C:\Apps\Tallisko the parent resolves to \\?\C:\Apps and the expected path is
    // \\?\C:\Apps\Tallisko.
    win::UniqueHandle parent = win::FromFileHandle(CreateFileW(whole.substr(0, cut + 1).c_str(), FILE_READ_ATTRIBUTES,
                                                               kShareAll, nullptr, OPEN_EXISTING,
                                                               FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    const std::wstring parent_final = parent ? FinalPathOfHandle(parent.get()) : std::wstring();
    if (!parent_final.empty()) expected = ChildPath(parent_final, whole.substr(cut + 1));
  }
  FILE_ATTRIBUTE_TAG_INFO tag{};
  // The opening above also succeeds for files, so the type has to be checked on the handle.
  if (!GetFileInformationByHandleEx(h.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
      !(tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    Fail(ERROR_DIRECTORY, error);  // a file is no folder to walk or delete
    return {};
  }
  FolderHandle folder(std::move(h), std::move(expected));
  // Expected paths of children are built on this one, so a folder without it is not handed out.
  if (folder.final_.empty()) {
    Fail(GetLastError() ? GetLastError() : ERROR_PATH_NOT_FOUND, error);
    return {};
  }
  return folder;
}

// A link is not an error here: the result is open with is_link() set, and the caller must test
// that before walking into it.
FolderHandle FolderHandle::OpenChild(const std::wstring& name, DWORD* error) const {
  win::UniqueHandle h = OpenRelative(handle_.get(), name, kFolderAccess, FILE_DIRECTORY_FILE, error);
  if (!h) return {};
  return FolderHandle(std::move(h), ChildPath(final_, name));
}

// Each call fills the buffer with as many entries as fit. The first uses the restart class, so a
// second listing through the same handle begins at the start again; later calls continue until the
// system reports no more files, which counts as success.
bool FolderHandle::ForEachEntry(const std::function<bool(const std::wstring&, DWORD)>& visit, DWORD* error) const {
  auto buffer = std::make_unique<std::uint64_t[]>(kListBuffer / sizeof(std::uint64_t));  // 8-byte aligned
  FILE_INFO_BY_HANDLE_CLASS kind = FileFullDirectoryRestartInfo;
  for (;;) {
    if (!GetFileInformationByHandleEx(handle_.get(), kind, buffer.get(), kListBuffer)) {
      const DWORD e = GetLastError();
      return e == ERROR_NO_MORE_FILES || Fail(e, error);
    }
    kind = FileFullDirectoryInfo;
    const char* at = reinterpret_cast<const char*>(buffer.get());
    for (;;) {
      const auto* entry = reinterpret_cast<const FILE_FULL_DIR_INFO*>(at);
      // The name is not null-terminated and its length is in bytes: 14 bytes make 7 characters.
      const std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L".." && !visit(name, entry->FileAttributes)) return true;
      // A zero offset marks the last entry of this buffer, not of the folder; the outer loop
      // fetches the next batch.
      if (entry->NextEntryOffset == 0) break;
      at += entry->NextEntryOffset;
    }
  }
}

bool FolderHandle::RemoveFile(const std::wstring& name, DWORD* error) const {
  win::UniqueHandle h =
      OpenRelative(handle_.get(), name, DELETE | FILE_READ_ATTRIBUTES, FILE_NON_DIRECTORY_FILE, error);
  if (!h) return false;
  // A link the system opened as itself has its own place in this folder and goes as a link; one
  // it followed (Wine: a Unix link to a file) leads elsewhere and is refused.
  if (!SamePath(FinalPathOfHandle(h.get()), ChildPath(final_, name))) return Fail(kErrorReparsePointEncountered, error);
  return MarkForDeletion(h.get(), error);  // gone when `h` closes
}

bool FolderHandle::Delete(DWORD* error) const {
  // `link_` covers both kinds of link, so the attribute is read again: present, the handle holds
  // the link itself and may be marked; absent, it holds the target, which must stay.
  if (link_) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool opened_link = GetFileInformationByHandleEx(handle_.get(), FileAttributeTagInfo, &tag, sizeof tag) &&
                             (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
    if (!opened_link) return Fail(kErrorReparsePointEncountered, error);
  }
  return MarkForDeletion(handle_.get(), error);
}
