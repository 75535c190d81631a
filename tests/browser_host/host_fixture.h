// The host program's window as the framework host in this process, over the window kit set up as
// the program sets it up, with the stand-in DODede.dll beside this test program: its settings file
// and the calls it recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/soui_engine.h"
#include "browser_host_window.h"

class BrowserHostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates and initialises the host window naming `config` as the configuration file.
  void Open(const std::wstring& config);
  IZentariFramework* host() const { return window.get(); }
  template <class Service>
  Service* Find(const wchar_t* name) const {
    return static_cast<Service*>(host()->GetInterface(name));
  }

  std::unique_ptr<SOUIEngine> engine;
  std::unique_ptr<BrowserHostWindow> window;
  std::wstring dir;  // a fresh folder of the test's own
};

// Replaces the stand-in's settings file ("DODede.ini" beside the DLL) with this text.
void WriteStandinSettings(const std::string& ini);
// Lines the stand-in DLL recorded so far.
std::vector<std::string> StandinCalls();
