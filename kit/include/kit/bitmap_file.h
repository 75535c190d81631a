// Bitmaps read from image files, and scaled copies of bitmaps.
#pragma once

#include "kit/render.h"

namespace SOUI {

// How a scaled copy samples its source: nearest pixel, bilinear, smoothed bilinear, bicubic.
enum FilterLevel { kNone_FilterLevel = 0, kLow_FilterLevel = 1, kMedium_FilterLevel = 2, kHigh_FilterLevel = 3 };

// Decodes an image file (PNG, BMP, JPEG, ...) through the render factory's image decoder. False,
// and no bitmap, when the file cannot be read or decoded.
bool LoadBitmapFromFile(IRenderFactory* factory, const wchar_t* path, IBitmap** out);

// A new bitmap of `percent` of the source's width and height (rounded, at least 1 x 1) sampled with
// the filter level. False for a percentage below 1 or an empty source.
bool ScaleBitmap(IBitmap* src, int percent, FilterLevel level, IBitmap** out);

}  // namespace SOUI
