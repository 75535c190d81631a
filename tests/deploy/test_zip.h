// Small zip archives made by the tests themselves, entry by entry (with minizip's writer).
#pragma once

#include <string>
#include <utility>
#include <vector>

// (name, data); a name ending in "/" is a folder entry. Entries are encrypted with `password`
// when it is not null. True when the archive was written.
bool WriteTestZip(const std::wstring& path, const std::vector<std::pair<std::string, std::string>>& entries,
                  const char* password);
