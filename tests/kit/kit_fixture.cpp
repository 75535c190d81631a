/*
 * Sets up the application the kit's tests run in and turns XML text into pixels they can check. A
 * KitApp has to exist first, as Target asks the application singleton for its render factory. A
 * picture test goes from HostFromXml to Render and then to IsColor, which reads through PixelAt.
 * Failed steps are recorded with EXPECT and the helper still returns, so a caller may get an empty
 * target.
 */
#include "kit_fixture.h"

#include "test_env.h"

namespace kittest {

using namespace SOUI;

KitApp::KitApp(const wchar_t* uidef) {
  CreateRenderFactory(&factory);
  SAutoRefPtr<IImgDecoderFactory> decoder;
  CreateImgDecoderFactory(L"imgdecoder-gdip", &decoder);
  factory->SetImgDecoderFactory(decoder);
  app = new SApplication(factory, GetModuleHandleW(nullptr), L"SOUIHOST");
  SouiFactory souiFactory;
  SAutoRefPtr<IResProvider> provider;
  souiFactory.CreateResProvider(RES_PE, &provider);
  provider->Init(reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)), 0);
  app->AddResProvider(provider, uidef);
  translator.Attach(new STranslatorMgr);
  app->SetTranslator(translator);
}

// The body runs before the members are destroyed, so the application goes while translator and
// factory are still held.
KitApp::~KitApp() { delete app; }

LogCapture::LogCapture() {
  SLogSetSink([this](const SLogRecord& r) { records.push_back(r); });
}

// The sink captured this object, so it has to be removed before records goes.
LogCapture::~LogCapture() { SLogSetSink(nullptr); }

int LogCapture::Count(const wchar_t* fragment) const {
  int n = 0;
  for (const auto& r : records) n += r.text.find(fragment) != std::wstring::npos ? 1 : 0;
  return n;
}

std::unique_ptr<SHostWnd> HostFromXml(const char* xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml)) << xml;
  auto host = std::make_unique<SHostWnd>();
  host->InitFromXml(doc.child("SOUI"));
  return host;
}

SAutoRefPtr<IRenderTarget> Target(int w, int h) {
  SAutoRefPtr<IRenderTarget> rt;
  EXPECT_TRUE(SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(&rt, w, h));
  return rt;
}

SAutoRefPtr<IRenderTarget> Render(SHostWnd& host, const wchar_t* pngName) {
  SAutoRefPtr<IRenderTarget> rt;
  EXPECT_TRUE(host.RenderOffscreen(&rt));
  if (rt && pngName) {
    std::wstring path = testenv::OutDir() + L"\\" + pngName + L".png";
    EXPECT_TRUE(SaveRenderTargetToPng(rt, path.c_str()));
  }
  return rt;
}

Argb PixelAt(IRenderTarget* rt, int x, int y) {
  DWORD p = rt->GetPixel(x, y);
  // For example, 0xFF203040 gives a 255, r 32, g 48 and b 64.
  return Argb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
              static_cast<int>(p & 0xFF)};
}

bool IsColor(IRenderTarget* rt, int x, int y, int r, int g, int b, int tol) {
  Argb p = PixelAt(rt, x, y);
  return p.a == 255 && std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

}  // namespace kittest
