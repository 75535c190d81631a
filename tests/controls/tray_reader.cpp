/*
 * Reads from outside what the notification area shows. An icon is found by copying the taskbar's
 * pixels from the screen and averaging the positions of those in its colour, so that colour must
 * not appear elsewhere in the taskbar. WaitForIcon repeats this search, HoverIcon takes a position
 * such as it returns, and ShownTip reads the tooltip that the hovering brings up. ShellHasIcon
 * goes another way and asks the shell itself by window and id.
 */
#include "tray_reader.h"

#include <shellapi.h>  // after windows.h, which tray_reader.h brings

#include <vector>

#include "gui_helpers.h"

namespace traytest {

std::optional<POINT> FindIcon(COLORREF color) {
  HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
  RECT rc{};
  if (!tray || !GetWindowRect(tray, &rc) || rc.right <= rc.left || rc.bottom <= rc.top) return std::nullopt;
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  // A negative height gives rows from top to bottom, so that y in the buffer is y in the taskbar.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, h, screen, rc.left, rc.top, SRCCOPY);
  // GetDIBits needs a bitmap that is not selected into a device context.
  SelectObject(dc, old);
  GetDIBits(dc, bmp, 0, static_cast<UINT>(h), pixels.data(), &bi, DIB_RGB_COLORS);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // A COLORREF has red in its low byte, a 32-bit pixel has blue there: RGB(255, 0, 0) is 0x0000FF
  // and becomes 0xFF0000.
  const DWORD want = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  int count = 0;
  long sx = 0, sy = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFF) != want) continue;
      ++count;
      sx += x;
      sy += y;
    }
  }
  // Allows for 56 differing pixels and also keeps the division below from dividing by zero.
  if (count < 200) return std::nullopt;  // an icon has 256
  return POINT{rc.left + sx / count, rc.top + sy / count};
}

bool WaitForIcon(COLORREF color, bool shown, int limitMs) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(limitMs);
  while (FindIcon(color).has_value() != shown) {
    if (GetTickCount64() > end) return false;
    Sleep(20);
  }
  return true;
}

HICON MakeSolidIcon(COLORREF color) {
  HDC screen = GetDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(screen, 16, 16);
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, image);
  HBRUSH brush = CreateSolidBrush(color);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, mask);
  PatBlt(dc, 0, 0, 16, 16, BLACKNESS);  // opaque everywhere
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  ICONINFO info{TRUE, 0, 0, mask, image};
  HICON icon = CreateIconIndirect(&info);
  // The icon holds copies of both bitmaps, so these are still ours to delete.
  DeleteObject(image);
  DeleteObject(mask);
  return icon;
}

bool ShellHasIcon(HWND window, UINT id) {
  // With uFlags left at 0, the call changes nothing.
  NOTIFYICONDATAW nid{};
  nid.cbSize = sizeof(nid);
  nid.hWnd = window;
  nid.uID = id;
  return Shell_NotifyIconW(NIM_MODIFY, &nid) != FALSE;
}

void HoverIcon(POINT icon) {
  // Starting one pixel to the left makes the second call a real movement even if the mouse already
  // was on the icon.
  kittest::RealMouseMove(POINT{icon.x - 1, icon.y}, 60);
  kittest::RealMouseMove(icon, 60);
}

namespace {

BOOL CALLBACK FindShownTip(HWND hwnd, LPARAM param) {
  wchar_t cls[64] = {};
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == GetCurrentProcessId() || !IsWindowVisible(hwnd) || !GetClassNameW(hwnd, cls, 64) ||
      wcscmp(cls, L"tooltips_class32") != 0) {
    return TRUE;
  }
  wchar_t text[256] = {};
  // Sent, not GetWindowTextW: the tooltip of another process answers with the tip it shows.
  DWORD_PTR length = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &length);
  *reinterpret_cast<std::wstring*>(param) = text;
  // Ends the enumeration at the first match, even if its text is empty.
  return FALSE;
}

}  // namespace

std::wstring ShownTip() {
  std::wstring tip;
  EnumWindows(FindShownTip, reinterpret_cast<LPARAM>(&tip));
  return tip;
}

}  // namespace traytest
