#include "deploy/uninstall_targets.h"

#include <windows.h>
#include <shlobj.h>
#include <userenv.h>

#include "product/product_names.h"
#include "system/folder_handle.h"
#include "system/special_folders.h"
#include "win/unique_handle.h"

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

// "C:\x" for "\\?\C:\x" and "\\.\C:\x", "\\server\share" for "\\?\UNC\server\share": the
// plain form of a name, so that a prefix cannot hide which folder it names.
std::wstring WithoutDevicePrefix(const std::wstring& path) {
  if (path.size() < 4 || path[0] != L'\\' || path[1] != L'\\' || (path[2] != L'?' && path[2] != L'.') ||
      path[3] != L'\\') {
    return path;
  }
  if (path.size() >= 8 && CompareStringOrdinal(path.c_str() + 4, 4, L"UNC\\", 4, TRUE) == CSTR_EQUAL) {
    return L"\\\\" + path.substr(8);
  }
  return path.substr(4);
}

// Long, absolute form without a trailing separator, for comparing two names of a folder.
std::wstring Normalized(const std::wstring& path) {
  if (path.empty()) return {};
  const std::wstring plain = WithoutDevicePrefix(path);
  wchar_t full[MAX_PATH * 2];
  DWORD n = GetFullPathNameW(plain.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
  if (n == 0 || n >= std::size(full)) return {};
  wchar_t longer[MAX_PATH * 2];
  const DWORD m = GetLongPathNameW(full, longer, static_cast<DWORD>(std::size(longer)));
  std::wstring result = (m == 0 || m >= std::size(longer)) ? std::wstring(full, n) : std::wstring(longer, m);
  while (result.size() > 3 && (result.back() == L'\\' || result.back() == L'/')) result.pop_back();
  return result;
}

// Where the folder really is, every link on the way resolved, in the form of Normalized; empty
// when it cannot be opened.
std::wstring Resolved(const std::wstring& path) {
  if (path.empty()) return {};
  const win::UniqueHandle h = win::FromFileHandle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h) return {};
  return Normalized(FinalPathOfHandle(h.get()));
}

// The names under which a folder is compared: as written, and where it really is.
std::vector<std::wstring> NamesOf(const std::wstring& path) {
  std::vector<std::wstring> names;
  for (std::wstring name : {Normalized(path), Resolved(path)}) {
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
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

// Whether the folder `inner` is the folder `outer` or lies inside it, by any of their names.
bool FolderIsSameOrInside(const std::wstring& inner, const std::wstring& outer) {
  const std::vector<std::wstring> outer_names = NamesOf(outer);
  for (const std::wstring& x : NamesOf(inner)) {
    for (const std::wstring& y : outer_names) {
      if (IsSameOrInside(x, y)) return true;
    }
  }
  return false;
}

bool IsVolumeRoot(const std::wstring& folder) {
  if (folder.size() <= 3) return true;
  wchar_t volume[MAX_PATH * 2];
  if (!GetVolumePathNameW(folder.c_str(), volume, static_cast<DWORD>(std::size(volume)))) return true;
  const std::wstring root = Normalized(volume);
  return SamePath(root, folder);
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
  std::vector<std::wstring> names;
  for (const auto& f : folders) {
    for (auto& name : NamesOf(f)) names.push_back(std::move(name));
  }
  return names;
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
  // An install folder picked where a per-user folder lies (the profile, the application data), or
  // inside one, keeps its uninstaller until everything else has gone: that per-user folder is not
  // deleted before it. The one that is the install folder goes with it; one that holds it, after.
  std::vector<std::wstring> targets, holding;
  for (const auto& t : per_user) {
    if (t.base.empty()) continue;
    const std::wstring target = t.base + t.name;
    if (!FolderIsSameOrInside(install_folder, target)) {
      targets.push_back(target);
    } else if (!FolderIsSameOrInside(target, install_folder)) {
      holding.push_back(target);
    }
  }
  targets.push_back(install_folder);
  targets.insert(targets.end(), holding.begin(), holding.end());
  return targets;
}

bool IsDeletableInstallFolder(const std::wstring& install_folder) {
  const DWORD attributes = GetFileAttributesW(install_folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  const DWORD uninstaller = GetFileAttributesW((install_folder + L"\\" + product::kUninstaller).c_str());
  if (uninstaller == INVALID_FILE_ATTRIBUTES || (uninstaller & FILE_ATTRIBUTE_DIRECTORY)) return false;
  // Judged both by its name and by where it really is: a prefix ("\\?\"), a short name, or a link
  // on the way must not make a system or user folder look like another one.
  const std::vector<std::wstring> names = NamesOf(install_folder);
  if (names.size() < 2) return false;
  const std::vector<std::wstring> specials = ProtectedFolders();
  for (const std::wstring& folder : names) {
    if (IsVolumeRoot(folder)) return false;
    for (const std::wstring& special : specials) {
      if (IsSameOrInside(special, folder)) return false;
    }
  }
  return true;
}
