/*
 * Turns encoded picture bytes into a bitmap by chaining imaging objects: memory stream, decoder,
 * first frame, then a converter to premultiplied BGRA whose pixels are copied out. Decode borrows
 * the shared factory, which is created under a lock on first need, while the other objects live
 * for one call. Any failing step ends in null.
 */
#include "image_decoder.h"

#include <shlwapi.h>

namespace SOUI {
namespace {

// One reference to a COM object, released when the owner goes.
template <class T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (m_p) m_p->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  // For filling an empty reference only: an object already held would be overwritten without a
  // Release.
  T** Put() { return &m_p; }
  T* operator->() const { return m_p; }
  T* Get() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  T* m_p = nullptr;
};

}  // namespace

ImageDecoder::~ImageDecoder() {
  if (m_factory) m_factory->Release();
}

IWICImagingFactory* ImageDecoder::Factory() {
  std::lock_guard<std::mutex> lock(m_lock);
  // A failed creation leaves the pointer null, so the next decode tries again.
  if (!m_factory) {
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(&m_factory));
  }
  return m_factory;
}

SBitmapGdip* ImageDecoder::Decode(const void* data, size_t size) {
  // The stream function takes a 32-bit length, hence the upper limit.
  if (!data || size == 0 || size > MAXDWORD) return nullptr;
  ComThreadScope com;  // the imaging component makes its decoders through COM on the calling thread
  IWICImagingFactory* factory = Factory();
  if (!factory) return nullptr;
  // Declared after com, so these references are released before COM is uninitialised on this
  // thread.
  ComRef<IStream> stream;
  *stream.Put() = SHCreateMemStream(static_cast<const BYTE*>(data), static_cast<UINT>(size));
  ComRef<IWICBitmapDecoder> decoder;
  ComRef<IWICBitmapFrameDecode> frame;
  ComRef<IWICFormatConverter> converter;
  UINT w = 0, h = 0;
  if (!stream ||
      FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Put())) ||
      FAILED(decoder->GetFrame(0, frame.Put())) || FAILED(factory->CreateFormatConverter(converter.Put())) ||
      FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)) ||
      FAILED(converter->GetSize(&w, &h)) || w == 0 || h == 0 || w > 32768 || h > 32768) {
    return nullptr;
  }
  auto* bmp = new SBitmapGdip(static_cast<int>(w), static_cast<int>(h));
  const UINT stride = w * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * h, reinterpret_cast<BYTE*>(bmp->Bits())))) {
    bmp->Release();
    return nullptr;
  }
  // The caller receives the bitmap's reference and must release it.
  return bmp;
}

}  // namespace SOUI
