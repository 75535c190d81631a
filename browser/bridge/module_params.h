// Records handed to the host's notifications as their parameter, and the notifications the script
// bridge posts. The receiver is a host component.
#pragma once

#include <windows.h>

#include <cstdint>

struct ZTModuleParamBase {
  virtual ~ZTModuleParamBase() = default;
  int32_t base = 0;
};

// A page's request to log in.
struct ZTModuleParamLoginRegistInfo : ZTModuleParamBase {
  static constexpr int kBindCodeSize = 260;  // characters, the terminator included
  int32_t login_from = 0;
  int32_t second = 0;
  int32_t third = 0;
  int32_t login_page = 1;
  int32_t login_mode = 31;
  wchar_t bind_code[kBindCodeSize] = {};
  int32_t last = 0;
};

// Notification kind and id. NOTIFY_USER_LOGIN carries a new ZTModuleParamLoginRegistInfo, freed by
// the notification's completion; NOTIFY_REWARD_PAYMENT carries the number 2.
struct BridgeNotify {
  UINT kind;
  UINT id;
};
constexpr BridgeNotify NOTIFY_USER_LOGIN{3, 0x4002};
constexpr BridgeNotify NOTIFY_REWARD_PAYMENT{58, 0x407E};
constexpr LPARAM kRewardPaymentParameter = 2;
