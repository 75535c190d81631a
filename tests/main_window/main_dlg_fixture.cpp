/*
 * Drives one real window on the test's own thread. Open must come first, because the other members
 * go through dlg. Posted messages are handled only when Pump runs, so Open and Click both end with
 * it and a test can check results straight after.
 */
#include "main_dlg_fixture.h"

using namespace SOUI;

void MainDlgTest::Open(StartArguments start) {
  dlg = std::make_unique<MainDlg>(std::move(start));
  ASSERT_NE(dlg->Create(nullptr, 0, 0, 0, 0), nullptr);
  dlg->SendMessage(WM_INITDIALOG);
  dlg->CenterWindow(dlg->m_hWnd);
  dlg->ShowWindow(SW_SHOWNORMAL);
  Pump();
}

SWindow* MainDlgTest::Find(const wchar_t* name) const {
  SWindow* w = dlg->FindChildByName(name);
  // A non-fatal check: the test carries on with null, so each caller here tests the pointer before
  // using it.
  EXPECT_NE(w, nullptr) << testing::PrintToString(std::wstring(name));
  return w;
}

SStringW MainDlgTest::Text(const wchar_t* name) const {
  SWindow* w = Find(name);
  return w ? w->GetWindowText() : SStringW();
}

bool MainDlgTest::Visible(const wchar_t* name) const {
  SWindow* w = Find(name);
  return w && w->IsVisible(TRUE);
}

bool MainDlgTest::Enabled(const wchar_t* name) const {
  SWindow* w = Find(name);
  return w && !w->IsDisabled(TRUE);
}

bool MainDlgTest::Checked(const wchar_t* name) const {
  SWindow* w = Find(name);
  return w && w->IsChecked();
}

void MainDlgTest::Click(const wchar_t* name) {
  SWindow* w = Find(name);
  if (!w) return;
  // Applies pending layout first; otherwise the centre could come from an outdated rectangle and
  // the click miss.
  dlg->GetRoot()->UpdateLayout();
  POINT c = kittest::CenterOf(w);
  kittest::Click(hwnd(), c.x, c.y);
  Pump();
}

int MainDlgTest::Height() const {
  RECT rc{};
  GetWindowRect(hwnd(), &rc);
  return rc.bottom - rc.top;
}

TrackedRecord::TrackedRecord(int percent, const std::wstring& first_text)
    : record(std::make_unique<DeployProgressRecord>()) {
  record->percent = percent;
  // 1 MiB: the heap gives a block this large memory of its own and returns it when it is freed.
  record->first = first_text + std::wstring(512 * 1024, L' ');
  // Moving the unique_ptr leaves the string in place, so this address still identifies the block
  // after the record is handed over. Freed only queries it and never reads through it.
  buffer = record->first.c_str();
}

bool TrackedRecord::Freed() const {
  MEMORY_BASIC_INFORMATION mbi{};
  return VirtualQuery(buffer, &mbi, sizeof(mbi)) == 0 || mbi.State != MEM_COMMIT;
}
