// Image files to bitmaps, and scaled copies drawn through GDI+.
#include "kit/bitmap_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "gdip.h"

namespace SOUI {

// Reads the whole file into memory and lets the factory decode it. *out is null on the early
// failures, and an empty file fails before the factory is asked.
bool LoadBitmapFromFile(IRenderFactory* factory, const wchar_t* path, IBitmap** out) {
  if (!out) return false;
  *out = nullptr;
  if (!factory || !path || !*path) return false;
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) return false;
  // The extra parentheses keep this from being read as a function declaration.
  std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !data.empty() && factory->CreateBitmapFromMemory(data.data(), data.size(), out);
}

bool ScaleBitmap(IBitmap* src, int percent, FilterLevel level, IBitmap** out) {
  if (!out) return false;
  *out = nullptr;
  if (!src || percent < 1 || src->Width() <= 0 || src->Height() <= 0) return false;
  // MulDiv rounds to nearest, so 15 pixels at 50 percent become 8; the lower bound keeps a 1-pixel
  // side at 10 percent from vanishing.
  const int w = std::max(1, MulDiv(src->Width(), percent, 100)), h = std::max(1, MulDiv(src->Height(), percent, 100));
  auto* scaled = new SBitmapGdip(w, h);
  // This bitmap wraps the pixels of src without copying them, so src must stay alive and unchanged
  // until the draw is done. Rows are 4 bytes per pixel with premultiplied alpha.
  Gdiplus::Bitmap source(src->Width(), src->Height(), src->Width() * 4, PixelFormat32bppPARGB,
                         reinterpret_cast<BYTE*>(const_cast<DWORD*>(src->GetPixelBits())));
  Gdiplus::Graphics g(scaled->Gdip());
  static const Gdiplus::InterpolationMode kModes[] = {
      Gdiplus::InterpolationModeNearestNeighbor, Gdiplus::InterpolationModeBilinear,
      Gdiplus::InterpolationModeHighQualityBilinear, Gdiplus::InterpolationModeHighQualityBicubic};
  g.SetInterpolationMode(kModes[std::clamp(static_cast<int>(level), 0, 3)]);
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // Copies alpha along with colour instead of blending with what the new bitmap holds.
  g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
  Gdiplus::ImageAttributes edges;  // samples beyond the edge repeat it instead of fading out
  edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
  Gdiplus::Status status = g.DrawImage(&source, Gdiplus::Rect(0, 0, w, h), 0, 0, src->Width(), src->Height(),
                                       Gdiplus::UnitPixel, &edges);
  if (status != Gdiplus::Ok) {
    // On failure the new bitmap is released here; on success its reference passes to the caller.
    scaled->Release();
    return false;
  }
  *out = scaled;
  return true;
}

}  // namespace SOUI
