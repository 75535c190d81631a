// The inner browser dialog of the bridge's tests: RunInnerBrowserDialog only records its calls.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct InnerDialogCall {
  HWND owner;
  std::wstring url, paramText;
  DWORD thread;
};

// Every call so far, in order; tests clear it.
std::vector<InnerDialogCall>& InnerDialogCalls();
