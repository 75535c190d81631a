#include "deploy/uninstall_targets.h"

#include <windows.h>
#include <shlobj.h>
#include <userenv.h>

#include "product/product_names.h"
#include "system/special_folders.h"

namespace {

std::wstring WindowsFolder() {
  wchar_t path[MAX_PATH] = {};
  const UINT n = GetWindowsDirectoryW(path, MAX_PATH);
  return (n == 0 || n >= MAX_PATH) ? std::wstring() : std::wstring(path, n);
}

std::wstring UserFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

// Long, absolute form without a trailing separator, for comparing two names of a folder.
std::wstring Normalized(const std::wstring& path) {
  if (path.empty()) return {};
  wchar_t full[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
  if (n == 0 || n >= std::size(full)) return {};
  wchar_t longer[MAX_PATH * 2];
  const DWORD m = GetLongPathNameW(full, longer, static_cast<DWORD>(std::size(longer)));
  std::wstring result = (m == 0 || m >= std::size(longer)) ? std::wstring(full, n) : std::wstring(longer, m);
  while (result.size() > 3 && (result.back() == L'\\' || result.back() == L'/')) result.pop_back();
  return result;
}

// True when `inner` is `outer` or lies inside it (letter case ignored).
bool IsSameOrInside(const std::wstring& inner, const std::wstring& outer) {
  if (inner.size() < outer.size()) return false;
  if (CompareStringOrdinal(inner.c_str(), static_cast<int>(outer.size()), outer.c_str(),
                           static_cast<int>(outer.size()), TRUE) != CSTR_EQUAL) {
    return false;
  }
  return inner.size() == outer.size() || inner[outer.size()] == L'\\' || outer.back() == L'\\';
}

bool IsVolumeRoot(const std::wstring& folder) {
  wchar_t volume[MAX_PATH * 2];
  if (!GetVolumePathNameW(folder.c_str(), volume, static_cast<DWORD>(std::size(volume)))) return true;
  return Normalized(volume) == folder || folder.size() <= 3;
}

std::vector<std::wstring> ProtectedFolders() {
  static const int kShellFolders[] = {
      CSIDL_WINDOWS,          CSIDL_SYSTEM,          CSIDL_SYSTEMX86,           CSIDL_PROGRAM_FILES,
      CSIDL_PROGRAM_FILESX86, CSIDL_PROGRAM_FILES_COMMON, CSIDL_PROGRAM_FILES_COMMONX86, CSIDL_PROFILE,
      CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_PERSONAL,    CSIDL_COMMON_DOCUMENTS,
      CSIDL_APPDATA,          CSIDL_LOCAL_APPDATA,   CSIDL_COMMON_APPDATA,      CSIDL_PROGRAMS,
      CSIDL_COMMON_PROGRAMS,  CSIDL_STARTMENU,       CSIDL_COMMON_STARTMENU,    CSIDL_STARTUP,
      CSIDL_COMMON_STARTUP,   CSIDL_MYMUSIC,         CSIDL_MYPICTURES,          CSIDL_MYVIDEO,
      CSIDL_COMMON_MUSIC,     CSIDL_COMMON_PICTURES, CSIDL_COMMON_VIDEO,        CSIDL_FAVORITES,
      CSIDL_COMMON_FAVORITES, CSIDL_TEMPLATES,       CSIDL_COMMON_TEMPLATES,    CSIDL_FONTS,
      CSIDL_SENDTO,           CSIDL_RECENT,          CSIDL_NETHOOD,             CSIDL_PRINTHOOD,
      CSIDL_INTERNET_CACHE,   CSIDL_COOKIES,         CSIDL_HISTORY,             CSIDL_ADMINTOOLS,
      CSIDL_COMMON_ADMINTOOLS, CSIDL_RESOURCES,      CSIDL_CDBURN_AREA};
  std::vector<std::wstring> folders;
  for (int csidl : kShellFolders) folders.push_back(GetSpecialFolderPath(csidl));
  const std::wstring temp = GetTempFolderPath();
  if (!temp.empty()) folders.push_back(temp);
  wchar_t path[MAX_PATH * 2];
  DWORD size = static_cast<DWORD>(std::size(path));
  if (GetProfilesDirectoryW(path, &size)) folders.emplace_back(path);
  folders.push_back(WindowsFolder());
  for (auto& f : folders) f = Normalized(f);
  return folders;
}

}  // namespace

std::vector<std::wstring> UninstallTargets(const std::wstring& install_folder) {
  const std::wstring local = UserFolder(CSIDL_LOCAL_APPDATA);
  const std::wstring roaming = UserFolder(CSIDL_APPDATA);
  const std::wstring windows = WindowsFolder();
  const std::wstring profile = UserFolder(CSIDL_PROFILE);
  const struct {
    const std::wstring& base;
    const wchar_t* name;
  } per_user[] = {{local, L"\\dorvask"},   {local, L"\\Vantor"},     {local, L"\\Tallisko"},
                  {roaming, L"\\dorvask"}, {roaming, L"\\Vantor"},   {roaming, L"\\Tallisko"},
                  {windows, L"\\.videvidu"}, {profile, L"\\dorvask"}, {profile, L"\\Vantor"},
                  {profile, L"\\Tallisko"}, {profile, L"\\.videvidu"}};
  std::vector<std::wstring> targets;
  for (const auto& t : per_user) {
    if (!t.base.empty()) targets.push_back(t.base + t.name);
  }
  targets.push_back(install_folder);
  return targets;
}

bool IsDeletableInstallFolder(const std::wstring& install_folder) {
  const DWORD attributes = GetFileAttributesW(install_folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const DWORD uninstaller = GetFileAttributesW((install_folder + L"\\" + product::kUninstaller).c_str());
  if (uninstaller == INVALID_FILE_ATTRIBUTES || (uninstaller & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const std::wstring folder = Normalized(install_folder);
  if (folder.empty() || IsVolumeRoot(folder)) return false;
  for (const std::wstring& special : ProtectedFolders()) {
    if (!special.empty() && IsSameOrInside(special, folder)) return false;
  }
  return true;
}
