// Answers the system's save dialog as a user would: the dialog that opens over a window gets a path
// in its file name box and its Save button's command (or its Cancel). The answer comes from a timer
// of this thread, so it runs inside the dialog's own message loop.
#pragma once

#include <windows.h>

#include <string>

class SaveDialogAnswer {
 public:
  // `path` empty: the dialog is cancelled.
  SaveDialogAnswer(HWND owner, std::wstring path);
  ~SaveDialogAnswer();
  SaveDialogAnswer(const SaveDialogAnswer&) = delete;
  SaveDialogAnswer& operator=(const SaveDialogAnswer&) = delete;

  bool shown = false;     // a save dialog opened over the owner
  std::wstring proposed;  // the file name it proposed
  std::wstring title;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Answer(HWND box);

  HWND owner_;
  std::wstring path_;
  UINT_PTR timer_;
};
