#include "installer_window.h"

#include <algorithm>
#include <cstdio>

namespace e2e {
namespace {

int Luminance(COLORREF c) { return (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) / 10; }

}  // namespace

bool IsGreen(COLORREF c) { return GetGValue(c) >= 120 && GetGValue(c) > GetRValue(c) + 60 && GetGValue(c) > GetBValue(c) + 30; }

InstallerWindow::~InstallerWindow() {
  if (Running()) process_.Kill();
}

InstallerWindow InstallerWindow::Start(const std::wstring& exe, const std::wstring& args, DWORD ms) {
  InstallerWindow w;
  w.process_ = Process::Start(exe, args);
  if (!w.process_.ok()) return w;
  w.hwnd_ = WaitForWindow(w.process_.pid(), kMainWindowClass, ms);
  if (w.hwnd_) {
    w.scale_ = WindowScale(w.hwnd_, layout::kWidth);
    if (!w.WaitForDrawn(ms)) w.hwnd_ = nullptr;
  }
  return w;
}

InstallerWindow InstallerWindow::Find(DWORD ms) {
  InstallerWindow w;
  w.hwnd_ = WaitForWindow(0, kMainWindowClass, ms);
  if (!w.hwnd_) return w;
  w.process_ = Process::Open(WindowProcessId(w.hwnd_));
  w.scale_ = WindowScale(w.hwnd_, layout::kWidth);
  if (!w.WaitForDrawn(ms)) w.hwnd_ = nullptr;
  return w;
}

bool InstallerWindow::ClickUntil(layout::Point p, const std::function<bool()>& done) const {
  Click(p);
  if (WaitUntil(done, 30000)) return true;
  std::fprintf(stderr, "click at %d,%d had no effect\n", p.x, p.y);
  return false;
}

bool InstallerWindow::WaitForDrawn(DWORD ms) const {
  // A window that shows its close button has its first picture on the screen and takes clicks.
  return WaitUntil([&] { return CloseLooksEnabled(); }, ms);
}

bool InstallerWindow::WaitForHeight(int height, DWORD ms) const {
  return WaitUntil([&] { return Height() == height; }, ms);
}

bool InstallerWindow::ShowsText(layout::Rect r) const {
  return Capture(r).Count([](COLORREF c) { return IsBright(c); }) >= 4;
}

bool InstallerWindow::DeployLooksEnabled() const { return IsGreen(Pixel(layout::kDeployFace)); }

bool InstallerWindow::ShowsUninstallButtons() const {
  const COLORREF face = Pixel(layout::kUninstallNowFace);
  const bool grey = GetRValue(face) == GetGValue(face) && GetGValue(face) == GetBValue(face) &&
                    GetRValue(face) > 0x30 && GetRValue(face) < 0x60;
  return grey && IsGreen(Pixel(layout::kKeepProductFace));
}

bool InstallerWindow::CloseLooksEnabled() const {
  // The cross is drawn through the button's centre; light grey or white when enabled.
  const Pixels p = Capture({layout::kClose.x - 2, layout::kClose.y - 2, 4, 4});
  int brightest = 0;
  for (COLORREF c : p.colors) brightest = std::max(brightest, Luminance(c));
  return brightest >= 150;
}

bool InstallerWindow::WaitForCloseEnabled(DWORD ms) const {
  return WaitUntil([&] { return CloseLooksEnabled(); }, ms);
}

}  // namespace e2e
