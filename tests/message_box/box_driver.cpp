/*
 * Runs a test step inside a message box's own modal loop. Each driver is filed in a shared map
 * under the id of its thread timer, because the static callback gets no other link back to the
 * object. Every tick looks up the driver and leaves it waiting until a suitable box is visible;
 * then the driver is retired and its step is called. The remaining functions are tools for such
 * steps: finding children, clicking them, letting time pass and saving a picture.
 */
#include "box_driver.h"

#include <gtest/gtest.h>

#include <map>

#include "gui_helpers.h"
#include "kit/controls.h"
#include "test_env.h"

using namespace SOUI;

namespace {

std::map<UINT_PTR, BoxDriver*>& Drivers() {
  static std::map<UINT_PTR, BoxDriver*> drivers;
  return drivers;
}

}  // namespace

BoxDriver::BoxDriver(Step step, ZentariMessageBoxDialog* notThis) : step_(std::move(step)), notThis_(notThis) {
  timer_ = SetTimer(nullptr, 0, 50, &BoxDriver::OnTimer);
  Drivers()[timer_] = this;
}

BoxDriver::~BoxDriver() {
  if (timer_) KillTimer(nullptr, timer_);
  Drivers().erase(timer_);
}

void CALLBACK BoxDriver::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  auto it = Drivers().find(id);
  if (it == Drivers().end()) return;
  BoxDriver* self = it->second;
  ZentariMessageBoxDialog* box = ZentariMessageBoxDialog::Current();
  if (!box || box == self->notThis_ || !box->m_hWnd || !IsWindowVisible(box->m_hWnd)) return;
  // Retired before the step runs, since the step may pump messages for seconds and a further tick
  // would start it again.
  KillTimer(nullptr, id);
  Drivers().erase(it);
  self->timer_ = 0;
  self->ran_ = true;
  self->step_(*box);
}

SWindow* BoxChild(ZentariMessageBoxDialog& box, const wchar_t* name) {
  SWindow* w = box.FindChildByName(name);
  EXPECT_NE(w, nullptr) << testing::PrintToString(std::wstring(name));
  return w;
}

SWindow* BoxButton(ZentariMessageBoxDialog& box, const wchar_t* name) {
  // Pages reuse names such as button1st, so the search starts at the selected page.
  auto* tab = static_cast<STabCtrl*>(BoxChild(box, L"btnSwitch"));
  SWindow* page = tab ? tab->GetItem(tab->GetCurSel()) : nullptr;
  SWindow* w = page ? page->FindChildByName(name) : nullptr;
  EXPECT_NE(w, nullptr) << testing::PrintToString(std::wstring(name));
  return w;
}

void ClickIn(ZentariMessageBoxDialog& box, SWindow* w) {
  if (!w) return;
  box.GetRoot()->UpdateLayout();
  POINT p = kittest::CenterOf(w);
  ClientToScreen(box.m_hWnd, &p);
  kittest::RealClick(p);
}

void WaitForAnimations() {
  // The condition is never true, so messages are pumped for the whole 600 ms.
  kittest::PumpUntil([] { return false; }, 600);
}

void SaveBoxPicture(ZentariMessageBoxDialog& box, const std::wstring& name) {
  SAutoRefPtr<IRenderTarget> rt;
  ASSERT_TRUE(box.RenderOffscreen(&rt));
  const std::wstring dir = testenv::OutDir() + L"\\message_box";
  CreateDirectoryW(dir.c_str(), nullptr);
  EXPECT_TRUE(SaveRenderTargetToPng(rt, (dir + L"\\" + name + L".png").c_str()));
}
