#include "installer_look.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

#include <vector>

namespace bench {
namespace {

using Microsoft::WRL::ComPtr;

constexpr int kCentred = -1;

// A picture of the installer's first frame at 100 %: its resource ("IMG:name"), the number of
// states side by side in it (the first is shown), and where its top-left corner goes. The pictures
// are drawn at twice their size on the screen, so each is shown at half its pixels. The window's
// and the notice's backgrounds stretch their middles in the installer; here each is drawn once at
// its own size over the window's bitmap.
struct Placement {
  const wchar_t* name;
  int states;
  int x;  // kCentred: in the middle of the window's width
  int y;
};
constexpr Placement kPictures[] = {
    {L"main_bkg", 1, 0, 0},          {L"name", 1, 24, 18},
    {L"logo", 1, kCentred, 28},      {L"open_redo", 1, kCentred, 136},
    {L"your_ai_helper", 1, kCentred, 187}, {L"detail", 1, kCentred, 222},
    {L"deploy_btn", 4, kCentred, 283},     {L"agreement_bkg", 1, 0, 365},
    {L"agreement_check", 8, 33, 376},      {L"custom_install_icon", 2, 672, 335},
    {L"close_btn", 4, 682, 14},
};

// The frame's texts, white, in the window's font ("微软雅黑" at 12 px, the system's substitute where
// that face is not installed).
struct Text {
  const wchar_t* text;
  float x, y;
};
constexpr Text kTexts[] = {
    {L"我已明确知晓并接受VideVidu的潜在风险：可能存在漏洞攻击，数据泄露等，严禁用于违法用途，使用风险自担。", 61, 377},
    {L"自定义安装", 604, 333},
};
constexpr wchar_t kFontFace[] = L"微软雅黑";
constexpr float kFontPixels = 12;

struct Decoded {
  UINT width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // premultiplied, top-down
};

// The picture "IMG:name" of the program's resources, decoded through WIC.
bool Decode(IWICImagingFactory* wic, const wchar_t* name, Decoded& out) {
  HRSRC found = FindResourceW(nullptr, name, L"IMG");
  HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
  void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = found ? SizeofResource(nullptr, found) : 0;
  if (!bytes || size == 0) return false;
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapSource> pbgra;
  if (FAILED(wic->CreateStream(&stream)) || FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(bytes), size)) ||
      FAILED(wic->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetFrame(0, &frame)) ||
      FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.Get(), &pbgra)) ||
      FAILED(pbgra->GetSize(&out.width, &out.height)) || out.width == 0 || out.height == 0) {
    return false;
  }
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  const UINT stride = out.width * 4;
  return SUCCEEDED(pbgra->CopyPixels(nullptr, stride, stride * out.height, reinterpret_cast<BYTE*>(out.pixels.data())));
}

// The first state of `picture` at half its pixels, placed as `where` says on a window `width` wide.
bool DrawPicture(Gdiplus::Graphics& g, Decoded& picture, const Placement& where, int width) {
  const int state_width = static_cast<int>(picture.width) / where.states;
  const int w = (state_width + 1) / 2, h = (static_cast<int>(picture.height) + 1) / 2;
  const int x = where.x == kCentred ? (width - w) / 2 : where.x;
  Gdiplus::Bitmap source(static_cast<INT>(picture.width), static_cast<INT>(picture.height),
                         static_cast<INT>(picture.width * 4), PixelFormat32bppPARGB,
                         reinterpret_cast<BYTE*>(picture.pixels.data()));
  return g.DrawImage(&source, Gdiplus::Rect(x, where.y, w, h), 0, 0, state_width, static_cast<INT>(picture.height),
                     Gdiplus::UnitPixel) == Gdiplus::Ok;
}

bool DrawTexts(Gdiplus::Graphics& g) {
  Gdiplus::FontFamily family(kFontFace);
  if (family.GetLastStatus() != Gdiplus::Ok) return false;
  Gdiplus::Font font(&family, kFontPixels, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
  Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
                        Gdiplus::StringFormatFlagsNoWrap);
  for (const Text& t : kTexts) {
    if (g.DrawString(t.text, -1, &font, Gdiplus::PointF(t.x, t.y), &format, &white) != Gdiplus::Ok) return false;
  }
  return true;
}

}  // namespace

InstallerLook::InstallerLook() {
  com_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  Gdiplus::GdiplusStartupInput in;
  if (Gdiplus::GdiplusStartup(&gdiplus_, &in, nullptr) != Gdiplus::Ok) gdiplus_ = 0;
}

InstallerLook::~InstallerLook() {
  if (gdiplus_) Gdiplus::GdiplusShutdown(gdiplus_);
  if (com_) CoUninitialize();
}

bool InstallerLook::DrawOn(std::uint32_t* pixels, int width, int height) {
  if (!com_ || !gdiplus_) return false;
  ComPtr<IWICImagingFactory> wic;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&wic)))) return false;
  Gdiplus::Bitmap frame(width, height, width * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels));
  Gdiplus::Graphics g(&frame);
  // The installer's drawing settings.
  g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
  g.SetCompositingQuality(Gdiplus::CompositingQualityHighSpeed);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
  for (const Placement& where : kPictures) {
    Decoded picture;
    if (!Decode(wic.Get(), where.name, picture) || !DrawPicture(g, picture, where, width)) return false;
  }
  if (!DrawTexts(g)) return false;
  g.Flush(Gdiplus::FlushIntentionSync);
  return true;
}

}  // namespace bench
