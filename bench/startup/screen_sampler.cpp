/*
 * Copies a window's rectangle from the screen into a memory bitmap and keeps a sparse grid of its
 * pixels, so that two grids can be compared. Take sizes the bitmap through Fit, blits, then reads
 * the pixels straight from the bitmap's memory. The bitmap is reused between calls, so it may be
 * larger than the window.
 */
#include "screen_sampler.h"

#include <cstdlib>

#include "top_down_bitmap.h"

namespace bench {
namespace {

constexpr int kStep = 4;
constexpr int kTolerance = 8;

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kTolerance) {
      return false;
    }
  }
  return true;
}

}  // namespace

double Agreement(const Sample& a, const Sample& b) {
  const auto w = [](const RECT& r) { return r.right - r.left; };
  const auto h = [](const RECT& r) { return r.bottom - r.top; };
  // Only sizes are compared, so a window that merely moved can still agree; empty samples give 0
  // and never reach the division.
  if (w(a.rect) != w(b.rect) || h(a.rect) != h(b.rect) || a.bits.empty() || a.bits.size() != b.bits.size()) return 0;
  size_t same = 0;
  for (size_t i = 0; i < a.bits.size(); ++i) same += Near(a.bits[i], b.bits[i]) ? 1 : 0;
  return static_cast<double>(same) / static_cast<double>(a.bits.size());
}

ScreenSampler::ScreenSampler() : screen_(GetDC(nullptr)), mem_(CreateCompatibleDC(screen_)) {}

ScreenSampler::~ScreenSampler() {
  if (old_) SelectObject(mem_, old_);
  if (bitmap_) DeleteObject(bitmap_);
  if (mem_) DeleteDC(mem_);
  if (screen_) ReleaseDC(nullptr, screen_);
}

bool ScreenSampler::Fit(int width, int height) {
  if (bitmap_ && width <= width_ && height <= height_) return true;
  // The bitmap must be deselected from the DC before it is deleted.
  if (old_) SelectObject(mem_, old_);
  if (bitmap_) DeleteObject(bitmap_);
  old_ = nullptr;
  bits_ = nullptr;
  std::uint32_t* bits = nullptr;
  bitmap_ = CreateTopDownBitmap(width, height, &bits);
  if (!bitmap_) return false;
  old_ = SelectObject(mem_, bitmap_);
  bits_ = bits;
  width_ = width;
  height_ = height;
  return true;
}

bool ScreenSampler::Take(HWND hwnd, Sample& out) {
  RECT r;
  if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) return false;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width <= 0 || height <= 0 || !Fit(width, height)) return false;
  if (!BitBlt(mem_, 0, 0, width, height, screen_, r.left, r.top, SRCCOPY | CAPTUREBLT)) return false;
  // GDI may batch the blit, so it must finish before bits_ is read.
  GdiFlush();
  out.rect = r;
  out.bits.clear();
  for (int y = 0; y < height; y += kStep) {
    // Rows lie width_ pixels apart, not width: an 800-wide bitmap keeps that stride for a 400-wide
    // window.
    const std::uint32_t* row = bits_ + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width; x += kStep) out.bits.push_back(row[x] & 0xFFFFFF);
  }
  return true;
}

}  // namespace bench
