// The framework's modal dialog: the kit's host dialog whose modal runs are kept on a process-wide
// stack, the innermost handed to the framework host as its active dialog; ending a dialog also
// hides its window and wakes the thread's message wait. UI thread only.
#pragma once

#include <functional>

#include "kit/hostwnd.h"

class SZTHostDialog : public SOUI::SHostDialog {
  SOUI_CLASS_NAME(SOUI::SHostDialog, L"SZTHostDialog")

 public:
  explicit SZTHostDialog(const wchar_t* layout);
  ~SZTHostDialog() override;

  INT_PTR DoModal(HWND owner = nullptr) override;
  // Acts once per run and only during it: hides the window, keeps the result, ends the loop.
  void EndDialog(INT_PTR result) override;
  void OnFinalRelease() override;

  // The innermost dialog in a modal run, or null.
  static SZTHostDialog* StackTop();
  // The dialog that was on top when this one's run began; null outside a run.
  SZTHostDialog* Next() const { return next; }

 protected:
  // Runs a modal run of the dialog's own making on the stack, as DoModal does with the kit's.
  INT_PTR RunOnStack(const std::function<INT_PTR()>& run);

 private:
  SZTHostDialog* next = nullptr;
};
