/*
 * A thread timer looks every 100 ms for a visible dialog box owned by the given window. On the
 * first hit the box's title and proposed name are recorded, then OK or Cancel is posted to it. The
 * timer callback receives no object, so it reaches the live instance through one file-level
 * pointer, which holds a single instance at a time.
 */
#include "save_dialog_answer.h"

namespace {

SaveDialogAnswer* current = nullptr;

struct Search {
  HWND owner;
  HWND found;
};

BOOL CALLBACK FindBox(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t cls[16] = {};
  GetClassNameW(window, cls, 16);
  // #32770 is the window class of system dialog boxes; the owner check passes over boxes opened
  // over other windows of this thread.
  if (lstrcmpW(cls, L"#32770") == 0 && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search->owner) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

SaveDialogAnswer::SaveDialogAnswer(HWND owner, std::wstring path) : owner_(owner), path_(std::move(path)) {
  current = this;
  timer_ = SetTimer(nullptr, 0, 100, &SaveDialogAnswer::Tick);
}

SaveDialogAnswer::~SaveDialogAnswer() {
  KillTimer(nullptr, timer_);
  current = nullptr;
}

void CALLBACK SaveDialogAnswer::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (!current || current->shown) return;
  Search search{current->owner_, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&search));
  if (search.found) current->Answer(search.found);
}

void SaveDialogAnswer::Answer(HWND box) {
  // Set first, so that later ticks return early and the box is answered once.
  shown = true;
  wchar_t text[MAX_PATH] = {};
  GetWindowTextW(box, text, MAX_PATH);
  title = text;
  // The file name box: a combo box 1148 (under Wine a ComboBoxEx32), an edit 1152 in older layouts.
  HWND name = GetDlgItem(box, 1148);
  if (!name) name = GetDlgItem(box, 1152);
  GetWindowTextW(name, text, MAX_PATH);
  proposed = text;
  if (path_.empty()) {
    PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  SetWindowTextW(name, path_.c_str());
  // Posted, not sent, so this timer callback returns before the dialog handles the command.
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}
