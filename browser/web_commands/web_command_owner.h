// WebCommandOwner: what the web commands need of the browser dialog that shows the page. The dialog
// derives from it; its own SetTitle, EndDialog and window are what the commands reach.
#pragma once

#include <windows.h>

class WebCommandOwner {
 public:
  // Shows the title in the dialog's caption.
  virtual void SetTitle(const wchar_t* title) = 0;
  // Ends the dialog's modal run with the result (the host dialog's own EndDialog).
  virtual void EndDialog(INT_PTR result) = 0;
  // The dialog's window; null while it has none.
  virtual HWND OwnerWindow() const = 0;

 protected:
  ~WebCommandOwner() = default;  // the dialog owns its life
};
