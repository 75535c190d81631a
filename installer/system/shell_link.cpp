/*
 * Builds links through the shell's COM object and saves them as files. The desktop functions get
 * their file path from one helper, so deleting finds what creating wrote, and an empty path stops
 * them before any file is touched.
 */
#include "system/shell_link.h"

#include <windows.h>
#include <shlobj.h>
#include <wrl/client.h>

#include "system/special_folders.h"
#include "win/unique_handle.h"

using Microsoft::WRL::ComPtr;

namespace {

std::wstring DesktopLinkFile(const std::wstring& link_name) {
  const std::wstring desktop = GetCommonDesktopPath();
  if (desktop.empty()) return {};
  return desktop + L"\\" + link_name + L".lnk";
}

}  // namespace

bool CreateShortcut(const std::wstring& target, const std::wstring& link_file, const std::wstring& description,
                    const std::wstring& arguments, const std::wstring& icon) {
  // Declared before the COM pointers so that it is destroyed after them: they must be released
  // while COM is still initialised.
  win::ComScope com;
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link)))) return false;
  link->SetPath(target.c_str());
  link->SetDescription(description.c_str());
  link->SetArguments(arguments.c_str());
  link->SetIconLocation(icon.c_str(), 0);
  link->SetShowCmd(SW_SHOWNORMAL);
  const size_t slash = target.rfind(L'\\');
  // For "C:\App\Tallisko.exe" the last backslash is at index 6, which gives "C:\App".
  link->SetWorkingDirectory((slash == std::wstring::npos ? target : target.substr(0, slash)).c_str());
  ComPtr<IPersistFile> file;
  if (FAILED(link.As(&file))) return false;
  // Saving comes last because it writes out the properties set on the same object above.
  return SUCCEEDED(file->Save(link_file.c_str(), TRUE));
}

bool CreateDesktopShortcut(const std::wstring& link_name, const std::wstring& target, const std::wstring& description,
                           const std::wstring& arguments, const std::wstring& icon) {
  const std::wstring file = DesktopLinkFile(link_name);
  if (file.empty()) return false;
  // The result is ignored, since having no earlier link is normal.
  DeleteFileW(file.c_str());
  return CreateShortcut(target, file, description, arguments, icon);
}

bool DeleteDesktopShortcut(const std::wstring& link_name) {
  const std::wstring file = DesktopLinkFile(link_name);
  return !file.empty() && DeleteFileW(file.c_str());
}
