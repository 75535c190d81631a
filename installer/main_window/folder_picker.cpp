/*
 * Runs the shell's open dialog in folder mode, turns the chosen item into a path, and appends the
 * product's folder name to a path. Any failure that ends the picking gives an empty optional.
 */
#include "main_window/folder_picker.h"

#include <shobjidl.h>
#include <wrl/client.h>

#include <memory>

#include "product/product_names.h"

using Microsoft::WRL::ComPtr;

namespace {

// GetDisplayName returns memory from the COM task allocator, which must be freed with
// CoTaskMemFree.
struct CoTaskMemDeleter {
  void operator()(wchar_t* p) const { CoTaskMemFree(p); }
};

}  // namespace

std::optional<std::wstring> PickFolder(HWND owner, const wchar_t* title) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) {
    return std::nullopt;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // SetOptions replaces the whole set, so the current options are read and kept.
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
  dialog->SetTitle(title);
  if (FAILED(dialog->Show(owner))) return std::nullopt;  // also when cancelled
  ComPtr<IShellItem> item;
  if (FAILED(dialog->GetResult(&item)) || !item) return std::nullopt;
  wchar_t* raw = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &raw)) || !raw) return std::nullopt;
  std::unique_ptr<wchar_t, CoTaskMemDeleter> path(raw);
  return std::wstring(path.get());
}

std::wstring InstallFolderIn(std::wstring picked) {
  // Without this a drive root would end up with two backslashes before the name.
  if (!picked.empty() && picked.back() == L'\\') picked.pop_back();
  return picked + L"\\" + product::kName;
}
