// SColorizeHandler: the gray look that the framework's dialogs mix in. A dialog class T derives
// from it and passes its window messages through ProcessWindowMessage; T is a kit host window
// (GetRoot, SetColorize). At WM_INITDIALOG, when the host's general configuration
// sets gray mode, the dialog's tree and its non-client painter's are colorized gray. Every message
// goes on to the next step of the dialog's map. UI thread.
#pragma once

#include <windows.h>

#include "browser/gray_mode/gray_mode.h"
#include "kit/hostwnd.h"

namespace SOUI {

template <class T>
class SColorizeHandler {
 public:
  virtual ~SColorizeHandler() = default;

  virtual bool IsGrayMode() { return IsGrayModeSet(); }
  // Colorizes the tree and the non-client painter's with the colour; skipped when the tree has
  // that colour already, unless forced.
  virtual void ApplyColorize(COLORREF colour, bool force) {
    T* self = static_cast<T*>(this);
    if (!force && self->GetRoot()->GetColorize() == colour) return;
    self->SetColorize(colour);
  }

  bool ProcessWindowMessage(HWND /*hwnd*/, UINT msg, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& result) {
    if (msg == WM_INITDIALOG) {
      ApplyGrayIfSet();
      result = 0;
    }
    return false;
  }

  void ApplyGrayIfSet() {
    if (IsGrayMode()) ApplyColorize(GetGrayColour(), true);
  }
};

}  // namespace SOUI
