// A browser test host that also hands out the test's services by name (as the host's
// GetInterface does) and records the message boxes it is asked to show.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "browser_test_host.h"

class ServiceTestHost : public BrowserTestHost {
 public:
  std::map<std::wstring, void*> services;
  std::vector<std::wstring> askedNames;    // every GetInterface, in order
  std::vector<std::wstring> messageBoxes;  // "caption: text" of every box

  void* GetInterface(const wchar_t* name) override {
    askedNames.push_back(name);
    const auto found = services.find(name);
    return found == services.end() ? nullptr : found->second;
  }
  int ShowMessageBox(HWND, const wchar_t* text, const wchar_t* caption, UINT, int, const wchar_t*,
                     const wchar_t* const*, int) override {
    messageBoxes.push_back(std::wstring(caption ? caption : L"") + L": " + (text ? text : L""));
    return 0;
  }
};
