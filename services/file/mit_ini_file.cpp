/*
 * Reads and changes an INI file by its path. SetFile must come first, because the other calls pass
 * the stored path to the Windows profile functions and hold no handle between calls.
 */
#include "file/mit_ini_file.h"

BOOL CMitIniFile::SetFile(const std::wstring& path) {
  path_ = path;
  // Opened without sharing and closed at once, only to create or test the file. The path stays
  // stored even when this fails.
  HANDLE h = CreateFileW(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  return CloseHandle(h);
}

BOOL CMitIniFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value, int) {
  if (path_.empty()) return FALSE;
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path_.c_str());
}

std::wstring CMitIniFile::ReadString(const std::wstring& section, const std::wstring& key, const std::wstring& def) {
  if (path_.empty()) return def;
  wchar_t buffer[512] = {};
  const DWORD n = GetPrivateProfileStringW(section.c_str(), key.c_str(), def.c_str(), buffer, 512, path_.c_str());
  return n ? std::wstring(buffer, n) : def;
}

BOOL CMitIniFile::DeleteSection(const std::wstring& section) {
  if (path_.empty()) return FALSE;
  // A null key makes Windows remove the whole section.
  return WritePrivateProfileStringW(section.c_str(), nullptr, nullptr, path_.c_str());
}

BOOL CMitIniFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
  if (path_.empty()) return FALSE;
  // A null value removes the key; an empty string would keep it with no value.
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), nullptr, path_.c_str());
}
