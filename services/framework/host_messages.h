// Window messages of the framework host. 1028 to 1037 go to the host's main window (UM_ASYNC_RUN is
// in framework/async_run.h); the bound-call messages go to any window that runs bound calls.
#pragma once

#include <windows.h>

// Sent: kind << 16 | id, the parameter; the answer is the receiver's int. Posted: the same, no answer.
constexpr UINT UM_FRAMEWORK_NOTIFY = 0x405;
// Posted: the command id (below 0x10000) and its parameter.
constexpr UINT UM_FRAMEWORK_COMMAND = 0x406;
// Sent (SendNotifyMessage: the caller does not wait in the send): both parameters the address of the
// caller's argument block, into which the window stores the box's result when the box ends.
// Posted: wParam 1, lParam a heap request that then belongs to the receiver.
constexpr UINT UM_MESSAGE_BOX = 0x407;
// Posted: lParam a new SStringW, which then belongs to the receiver.
constexpr UINT UM_HOST_TEXT = 0x409;
// Posted: lParam a new pair of SStringW, which then belongs to the receiver.
constexpr UINT UM_HOST_TEXT_PAIR = 0x40A;
// Posted: wParam a new std::wstring, which then belongs to the receiver; lParam the caller's SStringW*.
constexpr UINT UM_HOST_STRING = 0x40D;
// Sent or posted to a window that runs bound calls: wParam the call, lParam 0.
constexpr UINT UM_SEND_BOUND_CALL = 0x40F;
constexpr UINT UM_POST_BOUND_CALL = 0x410;

// Notify kinds the host dispatches itself: its own handler table, and the makers' DLL.
constexpr UINT kNotifyKindHost = 1;
constexpr UINT kNotifyKindKernel = 2;
