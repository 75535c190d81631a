/*
 * Reads and writes INI values in the file that the framework host names. Each call asks for the
 * path again, so a host that appears or goes away later is noticed at the next call.
 */
#include "framework/host_config.h"

#include <windows.h>

#include "framework/framework_host.h"

namespace {

// Counts the terminator, so a longer value is cut to 259 characters.
constexpr DWORD kValueCapacity = 260;

}  // namespace

std::wstring HostConfigPath() {
  IZentariFramework* host = GetFramework();
  const wchar_t* path = host ? host->GetConfigFilePath() : nullptr;
  return path ? path : L"";
}

std::wstring ReadHostConfigString(const wchar_t* section, const wchar_t* key, const wchar_t* fallback) {
  const std::wstring file = HostConfigPath();
  if (file.empty()) return fallback ? fallback : L"";
  wchar_t buffer[kValueCapacity] = {};
  ::GetPrivateProfileStringW(section, key, fallback ? fallback : L"", buffer, kValueCapacity, file.c_str());
  return buffer;
}

unsigned ReadHostConfigInt(const wchar_t* section, const wchar_t* key, int fallback) {
  const std::wstring file = HostConfigPath();
  // A negative fallback wraps: -1 comes back as 4294967295.
  if (file.empty()) return static_cast<unsigned>(fallback);
  return ::GetPrivateProfileIntW(section, key, fallback, file.c_str());
}

bool WriteHostConfigString(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  const std::wstring file = HostConfigPath();
  return !file.empty() && ::WritePrivateProfileStringW(section, key, value, file.c_str());
}
