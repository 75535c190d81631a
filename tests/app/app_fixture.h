// The window kit set up as the program sets it up (SOUIEngine over this executable, which carries the
// program's resources), for one test at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/soui_engine.h"

class AppKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<SOUIEngine>();
    ASSERT_NE(SetUpWindowKit(*engine, GetModuleHandleW(nullptr)), 0);
  }
  void TearDown() override { engine.reset(); }
  SOUI::SApplication* app() const { return engine->GetApplication(); }

  std::unique_ptr<SOUIEngine> engine;
};
