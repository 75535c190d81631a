/*
 * Keeps the running modal dialogs as a linked list, from g_stackTop through each dialog's next.
 * RunOnStack pushes the dialog, runs the loop and pops it on return, telling the host of the new
 * top both times. EndDialog does not pop: it asks the loop to quit, and the pop follows once the
 * run returns.
 */
#include "browser/zt_host_dialog.h"

#include "framework/framework_host.h"

namespace {

SZTHostDialog* g_stackTop = nullptr;

void TellHost(SZTHostDialog* active) {
  if (IZentariFramework* host = GetFramework()) host->SetActiveDialog(active);
}

// Pops the dialog and tells the host the new top however the run ends, also by an exception.
class ModalStackEntry {
 public:
  // Holds a reference to the dialog's own next member, so the dialog must outlive its run.
  ModalStackEntry(SZTHostDialog* dialog, SZTHostDialog*& next) : next_(next) {
    next_ = g_stackTop;
    g_stackTop = dialog;
    TellHost(dialog);
  }
  ~ModalStackEntry() {
    // The top is restored before the host is told, and next_ is cleared last because it holds the
    // dialog to return to.
    g_stackTop = next_;
    TellHost(g_stackTop);
    next_ = nullptr;
  }
  ModalStackEntry(const ModalStackEntry&) = delete;
  ModalStackEntry& operator=(const ModalStackEntry&) = delete;

 private:
  SZTHostDialog*& next_;
};

}  // namespace

SZTHostDialog::SZTHostDialog(const wchar_t* layout) : SOUI::SHostDialog(layout) {}

SZTHostDialog::~SZTHostDialog() = default;

SZTHostDialog* SZTHostDialog::StackTop() { return g_stackTop; }

INT_PTR SZTHostDialog::DoModal(HWND owner) {
  return RunOnStack([this, owner] { return SOUI::SHostDialog::DoModal(owner); });
}

INT_PTR SZTHostDialog::RunOnStack(const std::function<INT_PTR()>& run) {
  ModalStackEntry entry(this, next);
  return run();
}

void SZTHostDialog::EndDialog(INT_PTR result) {
  // A result already set means the run is ending, so a second call cannot replace the first
  // result.
  if (!m_pModalLoop || m_nRetCode != kNoResult) return;
  if (m_hWnd) {
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  }
  m_nRetCode = result;
  m_pModalLoop->Quit(0);
  ::PostMessageW(nullptr, WM_NULL, 0, 0);
}

void SZTHostDialog::OnFinalRelease() { delete this; }
