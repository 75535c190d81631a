// Acting on a framework message box while its modal loop runs: a driver waits (on a timer of this
// thread) for the next box to be open and shown, then runs its step once, inside the box's loop.
// The step clicks with the real mouse, reads the box, or opens another box.
#pragma once

#include <functional>
#include <string>

#include "controls/message_box/zentari_message_box.h"
#include "kit/kit.h"

class BoxDriver {
 public:
  using Step = std::function<void(ZentariMessageBoxDialog&)>;
  // Starts waiting for a box other than `notThis` (the one open now, for a box opened from a box).
  explicit BoxDriver(Step step, ZentariMessageBoxDialog* notThis = ZentariMessageBoxDialog::Current());
  ~BoxDriver();
  BoxDriver(const BoxDriver&) = delete;
  BoxDriver& operator=(const BoxDriver&) = delete;
  bool Ran() const { return ran_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
  Step step_;
  ZentariMessageBoxDialog* notThis_;
  UINT_PTR timer_ = 0;
  bool ran_ = false;
};

// The box's child of that name; null fails the test.
SOUI::SWindow* BoxChild(ZentariMessageBoxDialog& box, const wchar_t* name);
// The button of that name on the box's current button page.
SOUI::SWindow* BoxButton(ZentariMessageBoxDialog& box, const wchar_t* name);
// A real click in the middle of a window of the box.
void ClickIn(ZentariMessageBoxDialog& box, SOUI::SWindow* w);
// Lets the box's show animations end.
void WaitForAnimations();
// Saves the box as the kit draws it into its window (a PNG under the test output).
void SaveBoxPicture(ZentariMessageBoxDialog& box, const std::wstring& name);
