// A framework host for the browser layer's tests: it records the active dialogs it is told of, knows
// the thread it was made on as the UI thread, and delivers bound calls with real window messages.
#pragma once

#include <functional>
#include <vector>

#include "browser/bound_call.h"
#include "browser/zt_host_dialog.h"
#include "fake_host.h"
#include "probe_dialog.h"

class BrowserTestHost : public FakeHost {
 public:
  BrowserTestHost() : uiThread(GetCurrentThreadId()) {}
  DWORD uiThread;
  std::vector<SZTHostDialog*> activeDialogs;  // every SetActiveDialog, in order
  SZTHostDialog* active = nullptr;

  bool IsUIThread() override { return GetCurrentThreadId() == uiThread; }
  void SetActiveDialog(SZTHostDialog* dialog) override {
    active = dialog;
    activeDialogs.push_back(dialog);
  }
  SZTHostDialog* GetActiveDialog() override { return active; }
  LRESULT SendBoundCall(HWND window, ISimpleBind* call) override {
    return ::SendMessageW(window, UM_SEND_BOUND_CALL, reinterpret_cast<WPARAM>(call), 0);
  }
  BOOL PostBoundCall(HWND window, ISimpleBind* call) override {
    return ::PostMessageW(window, UM_POST_BOUND_CALL, reinterpret_cast<WPARAM>(call), 0);
  }
};

// A framework dialog over the test layout that lets a test act once its modal loop runs, and runs
// bound calls meant for it.
class ProbeHostDialog : public ProbeDialogOf<ProbeHostDialog, SZTHostDialog> {
 public:
  using ProbeDialogOf::ProbeDialogOf;
  BEGIN_MSG_MAP_EX(ProbeHostDialog)
    BOUND_CALL_RECEIVER()
    CHAIN_MSG_MAP(ProbeDialogOf)
  END_MSG_MAP()
};

// Removes the thread's own (window-less) WM_NULL messages; returns how many there were.
int DrainThreadWakeUps();
