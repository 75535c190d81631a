// Encoded pictures (PNG, BMP, JPEG, GIF, ICO, TIFF) decoded into the kit's premultiplied bitmaps
// through the system's imaging component, with one imaging factory for all of them.
#pragma once

#include <windows.h>

#include <wincodec.h>

#include <cstddef>
#include <mutex>

#include "gdip.h"

namespace SOUI {

// COM initialised on this thread for the life of the scope when it could be (S_OK or S_FALSE); a
// thread already in the other apartment kind keeps it and is left alone.
class ComThreadScope {
 public:
  ComThreadScope() : m_hr(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComThreadScope() {
    if (SUCCEEDED(m_hr)) CoUninitialize();
  }
  ComThreadScope(const ComThreadScope&) = delete;
  ComThreadScope& operator=(const ComThreadScope&) = delete;

 private:
  HRESULT m_hr;
};

// Made and released on one thread (the render factory's); Decode may be called on any thread.
// The imaging factory is made on the first decode: a program without pictures never loads it.
class ImageDecoder {
 public:
  ImageDecoder() = default;
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  // The first frame of an encoded picture as 32-bit premultiplied pixels; null when it cannot be decoded.
  SBitmapGdip* Decode(const void* data, size_t size);

 private:
  IWICImagingFactory* Factory();

  ComThreadScope m_com;  // keeps COM, and with it the imaging component, loaded while the factory lives
  std::mutex m_lock;
  IWICImagingFactory* m_factory = nullptr;
};

}  // namespace SOUI
