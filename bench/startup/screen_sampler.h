// Pictures of what a window's area of the screen shows, taken from outside the window's process:
// every 4th pixel of every 4th row, enough to tell one frame from another.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace bench {

struct Sample {
  RECT rect{};                      // the window's area on the screen when it was taken
  std::vector<std::uint32_t> bits;  // 0x00RRGGBB, row by row
};

// Share of the pixels of `a` and `b` whose channels differ by at most 8; 0 when their areas differ
// in size.
double Agreement(const Sample& a, const Sample& b);

// Takes samples with one screen DC and one bitmap, grown as the window grows.
class ScreenSampler {
 public:
  ScreenSampler();
  ~ScreenSampler();
  ScreenSampler(const ScreenSampler&) = delete;
  ScreenSampler& operator=(const ScreenSampler&) = delete;

  // False when the window is gone or has no area.
  bool Take(HWND hwnd, Sample& out);

 private:
  bool Fit(int width, int height);

  HDC screen_ = nullptr;
  HDC mem_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  const std::uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace bench
