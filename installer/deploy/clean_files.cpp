#include "deploy/clean_files.h"

#include "system/directory_entries.h"
#include "win/unique_handle.h"

int CountRegularFiles(const std::wstring& folder) {
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return 1;  // a link in place of the folder: removed as one
  int count = 0;
  ForEachDirectoryEntry(folder, [&count](const DirectoryEntry& e) {
    count += e.IsRealFolder() ? CountRegularFiles(e.path) : 1;
    return true;
  });
  return count;
}

void DebugOutput(const std::wstring& what, DWORD error) {
  std::wstring text = L"Tallisko clean-up: " + what;
  if (error != 0) {
    wchar_t* message = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    const win::UniqueLocalMemory owner(message);
    text += L": error " + std::to_wstring(error);
    if (n > 0 && message) text += L" (" + std::wstring(message, n) + L")";
  }
  OutputDebugStringW((text + L"\n").c_str());
}
