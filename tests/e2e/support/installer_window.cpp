/*
 * Judges the installer's window by its pixels and clicks on it at points given in layout units.
 * Start and Find hand out a usable window only once its close cross is drawn light; after a
 * timeout hwnd_ is null and ok() is false. They also set scale_, which later captures and clicks
 * use to turn layout units into pixels. The object owns the process it started or found, and ends
 * it on destruction if it still runs.
 */
#include "installer_window.h"

#include <algorithm>
#include <cstdio>

namespace e2e {
namespace {

// Weights of 3, 6 and 1 tenths keep the result within 0 to 255: white gives 255, pure green 153.
int Luminance(COLORREF c) { return (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) / 10; }

// The 4 x 4 layout units around the close button's centre, through which its cross is drawn.
constexpr layout::Rect kCloseCross{layout::kClose.x - 2, layout::kClose.y - 2, 4, 4};

// The cross is light grey or white when the button is enabled.
bool CrossLooksEnabled(const Pixels& cross) {
  // The brightest pixel decides, not the average, as the cross's thin strokes cover only part of
  // the region. An empty picture leaves 0 and so reads as disabled.
  int brightest = 0;
  for (COLORREF c : cross.colors) brightest = std::max(brightest, Luminance(c));
  return brightest >= 150;
}

// The part `r` of a picture of the window's region `whole` (both in layout units), with the pixel
// rounding of CapturePixels.
Pixels Cut(const Pixels& picture, layout::Rect whole, layout::Rect r, double scale) {
  const auto px = [scale](int units) { return UnitsToPixels(units, scale); };
  Pixels out;
  const int left = px(r.x) - px(whole.x), top = px(r.y) - px(whole.y);
  // The size is the difference of two rounded edges rather than a rounded width, so the cut is as
  // large as a direct capture of the same region. The status reader reads nothing from a picture
  // of another size.
  out.width = px(r.x + r.w) - px(r.x);
  out.height = px(r.y + r.h) - px(r.y);
  if (left < 0 || top < 0 || left + out.width > picture.width || top + out.height > picture.height) return Pixels{};
  for (int y = top; y < top + out.height; ++y) {
    for (int x = left; x < left + out.width; ++x) out.colors.push_back(picture.colors[y * picture.width + x]);
  }
  return out;
}

}  // namespace

// For example (30,160,90) passes, as 160 exceeds both 90 and 120, while a grey (150,150,150)
// fails.
bool IsGreen(COLORREF c) { return GetGValue(c) >= 120 && GetGValue(c) > GetRValue(c) + 60 && GetGValue(c) > GetBValue(c) + 30; }

InstallerWindow::~InstallerWindow() {
  // Moves are defaulted, so a moved-from Process must no longer be ok(), or this would end the
  // process just handed on.
  if (Running()) process_.Kill();
}

InstallerWindow InstallerWindow::Start(const std::wstring& exe, const std::wstring& args, DWORD ms) {
  InstallerWindow w;
  w.process_ = Process::Start(exe, args);
  if (!w.process_.ok()) return w;
  w.hwnd_ = WaitForWindow(w.process_.pid(), kMainWindowClass, ms);
  if (w.hwnd_) {
    w.scale_ = WindowScale(w.hwnd_, layout::kWidth);
    // Needs scale_ from the line above, since the cross is located through it. Each of the two
    // waits gets the full ms, so a start can take up to twice that.
    if (!w.WaitForDrawn(ms)) w.hwnd_ = nullptr;
  }
  return w;
}

InstallerWindow InstallerWindow::Find(DWORD ms) {
  InstallerWindow w;
  w.hwnd_ = WaitForWindow(0, kMainWindowClass, ms);
  if (!w.hwnd_) return w;
  w.process_ = Process::OpenWindowOwner(w.hwnd_);
  w.scale_ = WindowScale(w.hwnd_, layout::kWidth);
  if (!w.WaitForDrawn(ms)) w.hwnd_ = nullptr;
  return w;
}

bool InstallerWindow::ClickUntil(layout::Point p, const std::function<bool()>& done) const {
  // Clicks once and never retries, because a second click on the notice's check box would untick
  // it again.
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
  // Equal channels between 0x31 and 0x5F make the disabled-looking grey; the green of the other
  // button must be there as well, so a plain dark grey area alone does not pass.
  const bool grey = GetRValue(face) == GetGValue(face) && GetGValue(face) == GetBValue(face) &&
                    GetRValue(face) > 0x30 && GetRValue(face) < 0x60;
  return grey && IsGreen(Pixel(layout::kKeepProductFace));
}

bool InstallerWindow::CloseLooksEnabled() const { return CrossLooksEnabled(Capture(kCloseCross)); }

InstallerWindow::StatusView InstallerWindow::CaptureStatusView() const {
  const layout::Rect line = layout::kStatusLine;
  const int left = std::min(line.x, kCloseCross.x), top = std::min(line.y, kCloseCross.y);
  const int right = std::max(line.x + line.w, kCloseCross.x + kCloseCross.w);
  const int bottom = std::max(line.y + line.h, kCloseCross.y + kCloseCross.h);
  // The smallest rectangle around both parts: x from 160 to 692 and y from 21 to 318, thus {160,
  // 21, 532, 297}.
  const layout::Rect whole{left, top, right - left, bottom - top};
  const Pixels picture = Capture(whole);
  StatusView view;
  view.statusLine = Cut(picture, whole, line, scale_);
  view.closeEnabled = CrossLooksEnabled(Cut(picture, whole, kCloseCross, scale_));
  return view;
}

bool InstallerWindow::WaitForCloseEnabled(DWORD ms) const {
  return WaitUntil([&] { return CloseLooksEnabled(); }, ms);
}

}  // namespace e2e
