// A 32-bit top-down bitmap whose pixels the program reads and writes directly.
#pragma once

#include <windows.h>

#include <cstdint>

namespace bench {

// A DIB section of `width` x `height` pixels (0x00RRGGBB, row by row from the top) and its bits;
// null when it cannot be made. The caller deletes it with DeleteObject.
inline HBITMAP CreateTopDownBitmap(int width, int height, std::uint32_t** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* raw = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &raw, nullptr, 0);
  if (bitmap && !raw) {
    DeleteObject(bitmap);
    bitmap = nullptr;
  }
  *bits = static_cast<std::uint32_t*>(raw);
  return bitmap;
}

}  // namespace bench
