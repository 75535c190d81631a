/*
 * Converts paths between UTF-16 and the ANSI code page, each way with one call that measures and a
 * second that fills the string. Lengths are passed explicitly, so no terminator is counted, and
 * empty paths return early because the API rejects a zero length.
 */
#include "deploy/ansi_path.h"

#include <windows.h>

#include <stdexcept>

#include "util/encoding.h"

std::string AnsiPathFromWide(const std::wstring& path) {
  if (path.empty()) return {};
  const UINT code_page = GetACP();
  const DWORD flags = NoBestFitFlags(code_page);
  // The code pages that refuse the flag (UTF-8, GB18030, ...) have no best fit and refuse the
  // question about a default character as well.
  const bool complete = flags == 0;
  const int length = static_cast<int>(path.size());
  BOOL lossy = FALSE;
  // With the flag set, this measuring call also reports a replaced character through lossy.
  const int n = WideCharToMultiByte(code_page, flags, path.data(), length, nullptr, 0, nullptr, complete ? nullptr : &lossy);
  if (n <= 0 || lossy) throw std::range_error("the path has characters outside the ANSI code page");
  std::string narrow(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(code_page, flags, path.data(), length, narrow.data(), n, nullptr, nullptr);
  return narrow;
}

std::wstring WidePathFromAnsi(const std::string& path) {
  if (path.empty()) return {};
  const int length = static_cast<int>(path.size());
  const int n = MultiByteToWideChar(CP_ACP, 0, path.data(), length, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.data(), length, wide.data(), n);
  return wide;
}
