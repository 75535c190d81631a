#include "browser/qqgame/save_path_dialog.h"

#include <commdlg.h>

#include "kit/notify_center.h"

namespace qqgame {

namespace {

constexpr size_t kBufferLength = MAX_PATH;
constexpr size_t kProposedLength = MAX_PATH - 2;

// A name that does not exist yet must be choosable: the dialog asks for an existing folder and
// confirms a replacement, and does not ask for an existing file.
constexpr DWORD kFlags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;

std::wstring ShowDialog(HWND owner, const std::wstring& proposedName) {
  wchar_t file[kBufferLength] = {};
  proposedName.copy(file, kProposedLength);
  static const wchar_t kFilter[] = L"所有文件 (*.*)\0*.*\0应用程序 (*.exe)\0*.exe\0";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = kBufferLength;
  dialog.Flags = kFlags;
  return ::GetSaveFileNameW(&dialog) ? std::wstring(file) : std::wstring();
}

}  // namespace

std::wstring ProposedFileName(const std::wstring& url) {
  const std::wstring path = url.substr(0, url.find(L'?'));
  const size_t slash = path.find_last_of(L"/\\");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring AskSavePath(HWND owner, const std::wstring& proposedName) {
  std::wstring chosen;
  SOUI::SNotifyCenter* centre = SOUI::SNotifyCenter::getSingletonPtr();
  if (!centre) return ShowDialog(owner, proposedName);
  centre->RunOnUISync([&] { chosen = ShowDialog(owner, proposedName); });
  return chosen;
}

}  // namespace qqgame
