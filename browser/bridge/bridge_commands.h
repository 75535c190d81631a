// The script bridge's commands, in the order of their handlers: X(name) for each; the page calls a
// command by its name, and CBrowserScriptHandler::On<name> answers it.
#pragma once

#define BRIDGE_COMMANDS(X) \
  X(BrowserWindowClose)    \
  X(BrowserWindowHide)     \
  X(BrowserWindowClick)    \
  X(BrowserWindowInit)     \
  X(CopyToClipboard)       \
  X(ThirdPartyLogin)       \
  X(OpenUrl)               \
  X(GetClientInfo)         \
  X(UserLogin)             \
  X(RewardPaymentSuccess)  \
  X(DownloadEvent)         \
  X(ReportAnalytics)       \
  X(RequestParam)
