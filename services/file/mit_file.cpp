/*
 * Wraps one Win32 file handle for reading, writing, seeking and file times. Open stores the handle
 * that the other calls share, and reads, writes and seeks all move the same file position.
 * ReadLine is built on Read, Seek and IsEnd, so it continues wherever the last of these calls left
 * off.
 */
#include "file/mit_file.h"

#include "file/path_utils.h"
#include "win/unique_handle.h"

namespace {

constexpr size_t kMaxLineBytes = 8191;

// Seconds since 1970 of a FILETIME (100 ns since 1601, UTC). Converted directly: a round trip
// through local calendar fields would be an hour off for times in the other daylight-saving season
// and in the repeated autumn hour.
CMitTime FromFileTime(const FILETIME& ft) {
  const ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  const LONGLONG unixTicks = static_cast<LONGLONG>(ticks) - 116444736000000000LL;
  LONGLONG seconds = unixTicks / 10000000LL;
  // Division truncates towards zero: -15000000 ticks (-1.5 s) give -1 with remainder -5000000,
  // corrected to -2.
  if (unixTicks % 10000000LL < 0) --seconds;  // round towards the past before 1970
  return CMitTime(seconds);
}

}  // namespace

HANDLE CMitFile::Open(const wchar_t* path, DWORD disposition, DWORD access) {
  Close();
  if (path) path_ = path;
  if (disposition == CREATE_ALWAYS && path) {
    wchar_t parent[kPathBufferChars] = {};
    GetParentFolder(path, parent);
    // The result is not checked, since the folder often exists already; a parent that is really
    // missing makes CreateFileW fail.
    if (parent[0]) CreateDirectoryW(parent, nullptr);
  }
  const DWORD share = access == GENERIC_READ ? FILE_SHARE_READ : 0;
  HANDLE h = CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Failure is stored as null, so one null test tells everywhere whether a file is open.
  handle_ = h == INVALID_HANDLE_VALUE ? nullptr : h;
  return handle_;
}

HANDLE CMitFile::OpenRead(const std::wstring& path, int, int) { return Open(path.c_str(), OPEN_EXISTING, GENERIC_READ); }

void CMitFile::Close() {
  if (handle_) CloseHandle(handle_);
  handle_ = nullptr;
}

BOOL CMitFile::Write(const void* data, DWORD count) {
  DWORD written = 0;
  // A short write counts as a failure even when WriteFile reports success.
  return WriteFile(handle_, data, count, &written, nullptr) && written == count;
}

BOOL CMitFile::WriteLine(const char* text) {
  if (!text) return FALSE;
  return Write(text, static_cast<DWORD>(strlen(text))) && Write("\r\n", 2);
}

int CMitFile::Read(void* buffer, DWORD count, DWORD* read) {
  DWORD got = 0;
  const BOOL ok = ReadFile(handle_, buffer, count, &got, nullptr);
  if (read) *read = got;
  return ok ? 0 : 1;
}

std::string CMitFile::ReadLine() {
  std::string line;
  char c = 0;
  DWORD got = 0;
  for (;;) {  // skip the line ends before the line
    if (IsEnd()) return line;
    if (Read(&c, 1, &got) != 0 || got != 1) return line;
    if (c != '\r' && c != '\n') break;
  }
  // The loop above has already taken the first byte of the line, so step back for the next loop to
  // read it: in "\r\nab" the position goes from 3 back to 2.
  Seek(-1, FILE_CURRENT);
  // The limit is tested before each read, so a line of 10000 bytes comes back as 8191 and then
  // 1809.
  while (line.size() < kMaxLineBytes && !IsEnd()) {
    if (Read(&c, 1, &got) != 0 || got != 1) break;
    // Only one end byte is taken. After CR LF the LF stays behind, and the next call skips it.
    if (c == '\r' || c == '\n') break;
    line += c;
  }
  const size_t zero = line.find('\0');
  if (zero != std::string::npos) line.resize(zero);
  return line;
}

int64_t CMitFile::Seek(int64_t distance, DWORD origin) {
  if (!handle_) {
    SetLastError(static_cast<DWORD>(-1));
    return 0;
  }
  LARGE_INTEGER move, now;
  move.QuadPart = distance;
  return SetFilePointerEx(handle_, move, &now, origin) ? now.QuadPart : 0;
}

int64_t CMitFile::Tell() {
  if (!handle_) {
    SetLastError(static_cast<DWORD>(-1));
    return 0;
  }
  LARGE_INTEGER zero{}, now;
  // Moving by zero from the current position reports it without changing it.
  return SetFilePointerEx(handle_, zero, &now, FILE_CURRENT) ? now.QuadPart : 0;
}

bool CMitFile::IsEnd() {
  if (!handle_) {
    SetLastError(static_cast<DWORD>(-1));
    return true;
  }
  return Tell() == GetSize();
}

int64_t CMitFile::GetSize() {
  LARGE_INTEGER size;
  return GetFileSizeEx(handle_, &size) ? size.QuadPart : 0;
}

CMitTime CMitFile::GetLastWriteTime() {
  FILETIME written;
  if (!handle_ || !GetFileTime(handle_, nullptr, nullptr, &written)) return CMitTime(CMitTime::kEmpty);
  return FromFileTime(written);
}

CMitTime CMitFile::GetPathWriteTime() {
  WIN32_FIND_DATAW found;
  // Uses the folder entry, not the handle, so it also works after Close, which keeps path_.
  const win::UniqueFindHandle search(FindFirstFileW(path_.c_str(), &found));
  return search ? FromFileTime(found.ftLastWriteTime) : CMitTime(CMitTime::kEmpty);
}
