/*
 * Starts the SOUI application the control tests run on and examines the pictures they render. The
 * constructor gives the render factory its image decoder before the application is created from
 * it, and registers the custom classes before the default UI resources are added. The pixel
 * helpers work on rendered targets and return boxes whose right and bottom edges are exclusive.
 */
#include "controls_fixture.h"

#include <cstdlib>

#include "controls/custom_classes.h"

namespace controlstest {

using namespace SOUI;

ControlsApp::ControlsApp() {
  CreateRenderFactory(&factory);
  SAutoRefPtr<IImgDecoderFactory> decoder;
  CreateImgDecoderFactory(L"imgdecoder-gdip", &decoder);
  factory->SetImgDecoderFactory(decoder);
  app = new SApplication(factory, GetModuleHandleW(nullptr), L"SOUIHOST");
  RegisterCustomControls(app->GetObjectFactoryMgr());
  SouiFactory souiFactory;
  SAutoRefPtr<IResProvider> provider;
  souiFactory.CreateResProvider(RES_PE, &provider);
  provider->Init(reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)), 0);
  EXPECT_TRUE(app->AddResProvider(provider, L"uidef:xml_init"));
}

// The application is deleted in the body, before the factory member it was built from is released.
ControlsApp::~ControlsApp() { delete app; }

CRect InkBox(IRenderTarget* rt, const CRect& area, bool (*match)(DWORD)) {
  // The box starts inside out so that the first match sets all four sides: a single hit at (5,7)
  // gives 5,7,6,8. With no match it stays inverted and is returned as an empty rectangle.
  CRect box(area.right, area.bottom, area.left, area.top);
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (!match(rt->GetPixel(x, y))) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box.IsRectEmpty() ? CRect() : box;
}

bool IsAnyInk(DWORD p) { return (p >> 24) != 0; }

CRect DiffBox(IRenderTarget* a, IRenderTarget* b) {
  CSize sz = a->GetSize();
  CRect box(sz.cx, sz.cy, 0, 0);
  for (int y = 0; y < sz.cy; ++y) {
    for (int x = 0; x < sz.cx; ++x) {
      if (a->GetPixel(x, y) == b->GetPixel(x, y)) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box.IsRectEmpty() ? CRect() : box;
}

bool Near(DWORD p, int r, int g, int b) {
  // Only opaque pixels pass, so the premultiplied channels equal the plain colour.
  return (p >> 24) == 255 && std::abs(static_cast<int>((p >> 16) & 0xFF) - r) <= 8 &&
         std::abs(static_cast<int>((p >> 8) & 0xFF) - g) <= 8 && std::abs(static_cast<int>(p & 0xFF) - b) <= 8;
}

}  // namespace controlstest
