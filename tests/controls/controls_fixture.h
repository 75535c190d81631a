// Set-up of the controls' tests: the kit application over this executable's resources with the
// program's classes registered before the UI defaults load their skins, as the program starts.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kit_fixture.h"

namespace controlstest {

class ControlsApp {
 public:
  ControlsApp();
  ~ControlsApp();
  SOUI::SApplication* app = nullptr;
  SOUI::SAutoRefPtr<SOUI::IRenderFactory> factory;
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { env = std::make_unique<ControlsApp>(); }
  void TearDown() override { env.reset(); }
  std::unique_ptr<ControlsApp> env;
};

// Bounding box of the pixels inside `area` that match the test (empty when none does).
SOUI::CRect InkBox(SOUI::IRenderTarget* rt, const SOUI::CRect& area, bool (*match)(DWORD premultiplied));
bool IsAnyInk(DWORD p);
// Bounding box of the pixels that differ between two pictures of the same size.
SOUI::CRect DiffBox(SOUI::IRenderTarget* a, SOUI::IRenderTarget* b);
// True for opaque pixels whose colour is within 8 of the given one on every channel.
bool Near(DWORD p, int r, int g, int b);

}  // namespace controlstest
