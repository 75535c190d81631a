// CMitFile: owner of one Win32 file handle and of the path it was opened with.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "time/mit_time.h"

class CMitFile {
 public:
  CMitFile() = default;
  virtual ~CMitFile() { Close(); }
  CMitFile(const CMitFile&) = delete;
  CMitFile& operator=(const CMitFile&) = delete;

  // Closes the open file first. CREATE_ALWAYS also makes the parent folder (one level; throws
  // std::runtime_error("缓冲太小" in GBK) when the parent path does not fit 512 characters). Shares
  // reading when the access is exactly GENERIC_READ, nothing otherwise. The new handle, or null.
  // A non-null path is kept, also when the open fails.
  HANDLE Open(const wchar_t* path, DWORD disposition, DWORD access);
  // Open(path, OPEN_EXISTING, GENERIC_READ); the two further arguments are not read.
  HANDLE OpenRead(const std::wstring& path, int unused1 = 0, int unused2 = 0);
  void Close();

  BOOL Write(const void* data, DWORD count);
  // The text up to its NUL, then CR LF: TRUE only when both are written.
  BOOL WriteLine(const char* text);
  // 0 on success, 1 on failure.
  int Read(void* buffer, DWORD count, DWORD* read);
  // The next line that is not empty: CR and LF before it are skipped, the CR or LF after it is
  // consumed, at most 8191 bytes per call (a longer line comes in pieces), cut at a zero byte.
  // Empty at the end of the file. Reads one byte at a time.
  std::string ReadLine();

  // SetFilePointerEx(distance, origin): the new position, or 0 on failure. Tell: the position.
  // With no file open both give 0 and set the thread's last error to -1.
  int64_t Seek(int64_t distance, DWORD origin);
  int64_t Tell();
  // True with no file open (last error -1) or at the end of the file.
  bool IsEnd();
  int64_t GetSize();  // 0 on failure

  // Last-write time of the open file / of the first match of the stored path; empty when unknown.
  CMitTime GetLastWriteTime();
  CMitTime GetPathWriteTime();

  const std::wstring& Path() const { return path_; }
  bool IsOpen() const { return handle_ != nullptr; }

 private:
  HANDLE handle_ = nullptr;
  std::wstring path_;
};
