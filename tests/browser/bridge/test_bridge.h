// The bridge with its handlers callable by the tests; BrowserWindowClose also notes itself in a log
// of the test's choosing.
#pragma once

#include <string>
#include <vector>

#include "browser/bridge/script_handler.h"

class TestBridge : public CBrowserScriptHandler {
 public:
#define BRIDGE_TEST_EXPOSE(name) using CBrowserScriptHandler::On##name;
  BRIDGE_COMMANDS(BRIDGE_TEST_EXPOSE)
#undef BRIDGE_TEST_EXPOSE
  using CBrowserScriptHandler::gameId_;
  using CBrowserScriptHandler::statTool_;

  std::vector<std::wstring>* closeLog = nullptr;  // gets "BrowserWindowClose" for each close

  std::wstring OnBrowserWindowClose(const std::wstring& paramText) override {
    if (closeLog) closeLog->push_back(L"BrowserWindowClose " + paramText);
    return CBrowserScriptHandler::OnBrowserWindowClose(paramText);
  }
};

inline const std::wstring kDoneAnswer = L"{\"code\":0,\"message\":{}}";
inline const std::wstring kFailedAnswer = L"{\"code\":1,\"message\":{}}";
