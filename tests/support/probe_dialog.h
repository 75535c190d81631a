// A dialog over the test layout (any kit or framework dialog class as `Base`) that lets a test act
// in WM_INITDIALOG and once its modal loop runs. `Derived` is the test's own class, the type the
// callbacks receive.
#pragma once

#include <functional>

#include "kit/kit.h"

template <class Derived, class Base>
class ProbeDialogOf : public Base {
 public:
  ProbeDialogOf() : Base(L"LAYOUT:test_dialog") {}
  explicit ProbeDialogOf(const wchar_t* layout) : Base(layout) {}
  std::function<void(Derived&)> onInit, onShown;
  int inits = 0, shown = 0;

  static constexpr UINT kShown = WM_APP + 1;

  using Base::IsMsgHandled;
  using Base::SetMsgHandled;
  BEGIN_MSG_MAP_EX(ProbeDialogOf)
    MSG_WM_INITDIALOG(OnInit)
    MESSAGE_HANDLER_EX(kShown, OnShown)
    CHAIN_MSG_MAP(Base)
  END_MSG_MAP()

 protected:
  BOOL OnInit(HWND, LPARAM) {
    ++inits;
    this->PostMessage(kShown);
    if (onInit) onInit(static_cast<Derived&>(*this));
    return TRUE;
  }
  LRESULT OnShown(UINT, WPARAM, LPARAM) {
    ++shown;
    if (onShown) onShown(static_cast<Derived&>(*this));
    return 0;
  }
};
