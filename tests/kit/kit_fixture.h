// Shared set-up of the kit's tests: an application over this executable's resources, log capture,
// hosts built from XML text without a window, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kittest {

// The application with the test resources and their UI defaults ("uidef:xml_init" unless told).
class KitApp {
 public:
  explicit KitApp(const wchar_t* uidef = L"uidef:xml_init");
  ~KitApp();
  SOUI::SApplication* app = nullptr;
  SOUI::SAutoRefPtr<SOUI::IRenderFactory> factory;
  SOUI::SAutoRefPtr<SOUI::STranslatorMgr> translator;
};

// Collects the kit's log lines while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<SOUI::SLogRecord> records;
  // Lines whose text contains the fragment.
  int Count(const wchar_t* fragment) const;
};

// A host whose tree is built from a <SOUI> document given as text (no Win32 window).
std::unique_ptr<SOUI::SHostWnd> HostFromXml(const char* xml);
// An empty target of that size from the application's render factory.
SOUI::SAutoRefPtr<SOUI::IRenderTarget> Target(int w, int h);
// Renders the host; saves the picture as OutDir()\<name>.png when a name is given.
SOUI::SAutoRefPtr<SOUI::IRenderTarget> Render(SOUI::SHostWnd& host, const wchar_t* pngName = nullptr);

struct Argb {
  int a, r, g, b;
};
// The premultiplied pixel of a target split into channels.
Argb PixelAt(SOUI::IRenderTarget* rt, int x, int y);
// True when the pixel is opaque and each channel is within `tol` of the colour.
bool IsColor(SOUI::IRenderTarget* rt, int x, int y, int r, int g, int b, int tol = 2);

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { kit = std::make_unique<KitApp>(); }
  void TearDown() override { kit.reset(); }
  std::unique_ptr<KitApp> kit;
};

}  // namespace kittest
