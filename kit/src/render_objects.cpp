// GDI+ session, fonts, bitmaps, the image decoders and the render factory.
#include <mutex>
#include <system_error>
#include <thread>

#include "gdip.h"
#include "image_decoder.h"
#include "kit/log.h"
#include "kit/path.h"

namespace SOUI {
namespace {

// Guards both the user count and the token, as fonts may be made on a second thread.
std::mutex g_gdipLock;
int g_gdipUsers = 0;
ULONG_PTR g_gdipToken = 0;

// Faces tried when the wanted one is not installed, so Chinese text never shows as boxes.
const wchar_t* const kFallbackFaces[] = {L"Noto Sans CJK SC", L"Microsoft YaHei", L"SimSun"};

}  // namespace

// The first user starts GDI+ and the last one shuts it down. A failed start leaves the token at 0,
// which makes the destructor skip the shutdown, while the count goes on as usual.
GdiplusUser::GdiplusUser() {
  std::lock_guard<std::mutex> lock(g_gdipLock);
  if (g_gdipUsers++ == 0) {
    Gdiplus::GdiplusStartupInput in;
    if (Gdiplus::GdiplusStartup(&g_gdipToken, &in, nullptr) != Gdiplus::Ok) g_gdipToken = 0;
  }
}

GdiplusUser::~GdiplusUser() {
  std::lock_guard<std::mutex> lock(g_gdipLock);
  if (--g_gdipUsers == 0 && g_gdipToken) {
    Gdiplus::GdiplusShutdown(g_gdipToken);
    g_gdipToken = 0;
  }
}

// Tries the wanted face, then the fallback faces in order, then the generic sans serif. m_family
// records the name that was settled on.
SFontGdip::SFontGdip(const FontDesc& desc) : m_desc(desc) {
  std::unique_ptr<Gdiplus::FontFamily> family;
  auto tryFace = [&](const wchar_t* face) {
    if (!face || !*face) return false;
    auto f = std::make_unique<Gdiplus::FontFamily>(face);
    // A missing face shows only in the status, as the constructor itself does not fail.
    if (f->GetLastStatus() != Gdiplus::Ok) return false;
    family = std::move(f);
    m_family = face;
    return true;
  };
  if (!tryFace(desc.face)) {
    for (const wchar_t* face : kFallbackFaces) {
      if (tryFace(face)) break;
    }
  }
  int style = Gdiplus::FontStyleRegular;
  // The GDI+ style knows only regular and bold: weight 500 stays regular, 600 and up become bold.
  if (desc.weight >= 600) style |= Gdiplus::FontStyleBold;
  if (desc.italic) style |= Gdiplus::FontStyleItalic;
  if (desc.underline) style |= Gdiplus::FontStyleUnderline;
  if (desc.strike) style |= Gdiplus::FontStyleStrikeout;
  float size = static_cast<float>(desc.size > 0 ? desc.size : 1);
  if (family) {
    m_font = std::make_unique<Gdiplus::Font>(family.get(), size, style, Gdiplus::UnitPixel);
  } else {
    m_family = L"sans-serif";
    m_font = std::make_unique<Gdiplus::Font>(Gdiplus::FontFamily::GenericSansSerif(), size, style, Gdiplus::UnitPixel);
  }
}

// Owns its pixels, which start as transparent black. m_bits points into m_own, so that vector must
// not be resized later.
SBitmapGdip::SBitmapGdip(int w, int h)
    : m_w(w), m_h(h), m_own(static_cast<size_t>(w) * static_cast<size_t>(h), 0), m_bits(m_own.data()) {}

// Draws on pixels that belong to someone else and must outlive this object. m_own stays empty,
// which is how PaddedPart recognises borrowed pixels.
SBitmapGdip::SBitmapGdip(int w, int h, DWORD* borrowed) : m_w(w), m_h(h), m_bits(borrowed) {}

// Returns a copy of a part with its edge pixels repeated `pad` times on every side. Copies are
// cached by rectangle and padding. For borrowed or writable pixels the cache is emptied at every
// call, so a bitmap returned earlier is gone after the next one.
Gdiplus::Bitmap* SBitmapGdip::PaddedPart(const RECT& part, int pad) {
  if (m_own.empty() || m_writable) m_padded.clear();  // its pixels may have changed
  Padded& p = m_padded[std::make_tuple(part.left, part.top, part.right, part.bottom, pad)];
  if (p.bmp) return p.bmp.get();
  const int w = part.right - part.left, h = part.bottom - part.top;
  const int pw = w + 2 * pad, ph = h + 2 * pad;
  p.pixels.resize(static_cast<size_t>(pw) * ph);
  for (int y = 0; y < ph; ++y) {
    const DWORD* row = m_bits + static_cast<size_t>(part.top + std::clamp(y - pad, 0, h - 1)) * m_w;
    // The clamp repeats the edges: a part 4 wide with pad 2 reads its columns 0, 0, 0, 1, 2, 3, 3,
    // 3.
    for (int x = 0; x < pw; ++x) p.pixels[static_cast<size_t>(y) * pw + x] = row[part.left + std::clamp(x - pad, 0, w - 1)];
  }
  // GDI+ does not copy this memory, so the pixels are kept in the same cache entry as the bitmap
  // that views them.
  p.bmp = std::make_unique<Gdiplus::Bitmap>(pw, ph, pw * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(p.pixels.data()));
  return p.bmp.get();
}

// Made on first use as a view of the same pixels, not a copy. Null when the bitmap has no area.
Gdiplus::Bitmap* SBitmapGdip::Gdip() {
  if (!m_view && m_w > 0 && m_h > 0) {
    m_view = std::make_unique<Gdiplus::Bitmap>(m_w, m_h, m_w * 4, PixelFormat32bppPARGB,
                                               reinterpret_cast<BYTE*>(m_bits));
  }
  return m_view.get();
}

namespace {

// Carries only its name; the decoding itself is done by the render factory's ImageDecoder.
class SImgDecoderGdip : public IImgDecoderFactory {
 public:
  explicit SImgDecoderGdip(const wchar_t* name) : m_name(name) {}
  const wchar_t* GetName() const override { return m_name.c_str(); }

 private:
  SStringW m_name;
};

class SRenderFactoryGdip : public IRenderFactory {
 public:
  ~SRenderFactoryGdip() override {
    // A std::thread that is still joinable when destroyed ends the process.
    if (m_fontWarmUp.joinable()) m_fontWarmUp.join();
  }
  bool CreateRenderTarget(IRenderTarget** out, int width, int height) override {
    // The target stores its own copy of the description, so a later SetDefaultFont does not reach
    // targets already made.
    return CreateRenderTargetGdip(out, width, height, m_defFont);
  }
  bool CreateFont(IFont** out, const FontDesc& desc) override {
    if (!out) return false;
    *out = new SFontGdip(desc);
    return true;
  }
  bool CreateSolidColorBrush(COLORREF c, IBrush** out) override {
    if (!out) return false;
    *out = new SBrushGdip(c);
    return true;
  }
  bool CreatePen(int style, COLORREF c, int width, IPen** out) override {
    if (!out) return false;
    *out = new SPenGdip(style, c, width);
    return true;
  }
  bool CreatePath(IPath** out) override {
    if (!out) return false;
    *out = CreatePathObject();
    return true;
  }
  bool CreateBitmapFromMemory(const void* data, size_t size, IBitmap** out) override;
  void SetImgDecoderFactory(IImgDecoderFactory* decoder) override { m_decoder = decoder; }
  IImgDecoderFactory* GetImgDecoderFactory() const override { return m_decoder; }
  void SetDefaultFont(const FontDesc& desc) override { m_defFont = desc; }
  const FontDesc& GetDefaultFont() const override { return m_defFont; }

 private:
  void StartFontWarmUp();

  // Declared first and so destroyed last, after the members that may still need GDI+.
  GdiplusUser m_gdip;
  ImageDecoder m_images;
  SAutoRefPtr<IImgDecoderFactory> m_decoder;
  FontDesc m_defFont{L"微软雅黑", 14, 400, false, false, false};
  std::once_flag m_fontWarmUpOnce;
  std::thread m_fontWarmUp;
};

// The first font of a process waits for the system's font list (about 50 ms under Wine), holding
// the system's graphics locks meanwhile. A throwaway font of the default face is made on a thread of
// its own from the first picture on: decoding pictures keeps the caller busy for tens of
// milliseconds without those locks, so the two overlap (started with the factory, the set-up only
// held up the caller's window-class and window creation). Without a thread the first font simply
// takes longer.
void SRenderFactoryGdip::StartFontWarmUp() {
  // One attempt per factory: a failed thread start is swallowed inside the call, so it counts as
  // done. The thread works on a copy of the description and does not depend on later changes to
  // m_defFont.
  std::call_once(m_fontWarmUpOnce, [this] {
    try {
      m_fontWarmUp = std::thread([desc = m_defFont] { SFontGdip font(desc); });
    } catch (const std::system_error&) {
    }
  });
}

bool SRenderFactoryGdip::CreateBitmapFromMemory(const void* data, size_t size, IBitmap** out) {
  // A decoder factory has to be set before pictures load, although it takes no part in the
  // decoding below.
  if (!out || !data || size == 0 || !m_decoder) return false;
  StartFontWarmUp();
  *out = m_images.Decode(data, size);
  return *out != nullptr;
}

}  // namespace

bool CreateRenderFactory(IRenderFactory** out) {
  if (!out) return false;
  *out = new SRenderFactoryGdip;
  return true;
}

// Accepts the listed names only, compared exactly and with case. For another name or a null one
// the result is false and *out is null.
bool CreateImgDecoderFactory(const wchar_t* moduleName, IImgDecoderFactory** out) {
  if (!out) return false;
  *out = nullptr;
  static const wchar_t* const known[] = {L"imgdecoder-wic", L"imgdecoder-stb", L"imgdecoder-png", L"imgdecoder-gdip"};
  for (const wchar_t* name : known) {
    if (moduleName && wcscmp(moduleName, name) == 0) {
      *out = new SImgDecoderGdip(name);
      return true;
    }
  }
  return false;
}

// The returned pixels belong to the bitmap in *out and are valid only as long as it lives.
DWORD* CreateWritableBitmap(int width, int height, IBitmap** out) {
  if (!out || width <= 0 || height <= 0) return nullptr;
  auto* bmp = new SBitmapGdip(width, height);
  // Tells PaddedPart that the pixels may change between draws, so it does not reuse an old copy.
  bmp->MarkWritable();
  *out = bmp;
  return bmp->Bits();
}

bool SaveRenderTargetToPng(IRenderTarget* rt, const wchar_t* path) {
  if (!rt || !path) return false;
  // The cast relies on the target coming from this kit's own factory.
  auto* bmp = static_cast<SBitmapGdip*>(rt->GetBitmap());
  if (!bmp || !bmp->Gdip()) return false;
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  // The size is in bytes and exceeds `count` structures, because the strings they point to lie
  // behind them in the same buffer.
  std::vector<BYTE> buf(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
  if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      return bmp->Gdip()->Save(path, &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
    }
  }
  return false;
}

}  // namespace SOUI
