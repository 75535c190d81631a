#include "system/private_folder.h"

#include <windows.h>
#include <objbase.h>
#include <sddl.h>

#include "system/special_folders.h"
#include "win/unique_handle.h"

namespace {

// 32 hexadecimal digits that nobody can guess in advance.
std::wstring RandomName() {
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) return {};
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&guid);
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring text;
  for (size_t i = 0; i < sizeof guid; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

std::wstring CreatePrivateTempFolder(const std::wstring& prefix) {
  const std::wstring temp = GetTempFolderPath();
  if (temp.empty()) return {};
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kPrivateFolderAccess, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return {};
  }
  win::UniqueLocalMemory owner(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::wstring name = RandomName();
    if (name.empty()) return {};
    const std::wstring folder = temp + prefix + name;
    if (folder.size() >= MAX_PATH - 16) return {};  // room for the file names that go into it
    // Fails when the name exists: a folder is only ever used when this call made it.
    if (CreateDirectoryW(folder.c_str(), &attributes)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}
