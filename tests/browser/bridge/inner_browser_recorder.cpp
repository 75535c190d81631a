/*
 * Notes each call with its thread instead of showing a dialog, in one program-wide list built on
 * first use.
 */
#include "inner_browser_recorder.h"

#include "browser/bridge/inner_browser.h"

std::vector<InnerDialogCall>& InnerDialogCalls() {
  static std::vector<InnerDialogCall> calls;
  return calls;
}

void RunInnerBrowserDialog(HWND owner, const std::wstring& url, const std::wstring& paramText) {
  InnerDialogCalls().push_back({owner, url, paramText, GetCurrentThreadId()});
}
