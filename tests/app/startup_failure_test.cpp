// The box the program shows when the window kit cannot start.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/startup_failure.h"

namespace {

struct SeenBox {
  std::wstring caption, text;
  bool icon = false;
} seen;

// Reads the box and presses its button, from inside the box's own message loop.
void CALLBACK ReadAndClose(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = FindWindowW(L"#32770", nullptr);
  if (!box || !IsWindowVisible(box)) return;
  wchar_t buffer[256] = {};
  GetWindowTextW(box, buffer, 256);
  seen.caption = buffer;
  GetDlgItemTextW(box, 0xFFFF, buffer, 256);  // the message text
  seen.text = buffer;
  // The box's icon: a static control holding an icon (id 20 on Windows, 1088 under Wine).
  for (int id : {20, 1088}) {
    HWND icon = GetDlgItem(box, id);
    seen.icon |= icon && IsWindowVisible(icon) && SendMessageW(icon, STM_GETICON, 0, 0) != 0;
  }
  PostMessageW(box, WM_COMMAND, IDOK, 0);
}

TEST(StartupFailure, TellsThatTheWindowKitCouldNotStart) {
  UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadAndClose);
  ShowStartupFailure();  // returns when the box is closed
  KillTimer(nullptr, timer);
  EXPECT_EQ(seen.caption, L"错误");
  EXPECT_EQ(seen.text, L"无法正常初使化SOUI");
  EXPECT_TRUE(seen.icon);
}

}  // namespace
