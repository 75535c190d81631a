// CMitIniFile: the path of an INI file used through the Windows private-profile functions. Without
// a path (empty) nothing reaches those functions, which would take it for a file in the Windows
// folder: reads give the default, writes and deletions fail.
#pragma once

#include <windows.h>

#include <string>

class CMitIniFile {
 public:
  // Stores the path and makes sure the file exists (created when missing). TRUE when it could be
  // opened and closed, FALSE otherwise.
  BOOL SetFile(const std::wstring& path);
  std::wstring GetFile() const { return path_; }

  BOOL WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value, int unused = 0);
  // The stored value (at most 511 characters); the default when the key is missing or its value empty.
  std::wstring ReadString(const std::wstring& section, const std::wstring& key, const std::wstring& def);
  BOOL DeleteSection(const std::wstring& section);
  BOOL DeleteKey(const std::wstring& section, const std::wstring& key);

 private:
  std::wstring path_;
};
