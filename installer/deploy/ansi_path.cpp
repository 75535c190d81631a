#include "deploy/ansi_path.h"

#include <windows.h>

#include <stdexcept>

std::string AnsiPathFromWide(const std::wstring& path) {
  if (path.empty()) return {};
  const int length = static_cast<int>(path.size());
  BOOL lossy = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), length, nullptr, 0, nullptr, &lossy);
  if (n <= 0 || lossy) throw std::range_error("the path has characters outside the ANSI code page");
  std::string narrow(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.data(), length, narrow.data(), n, nullptr, nullptr);
  return narrow;
}
