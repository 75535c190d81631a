/*
 * Keeps a copy of what the bridge hands its host, so tests can check it afterwards. PostNotify is
 * synchronous: the notice is stored first, then the completion, if there is one, is run or
 * cancelled before the call returns.
 */
#include "bridge_test_host.h"

#include "analytics/properties_callback.h"
#include "framework/async_run.h"

HRESULT BridgeTestHost::PostNotify(UINT kind, UINT id, LPARAM parameter, IZentariAsyncRun* completion) {
  Notice notice{kind, id, parameter, completion != nullptr, {}};
  if (kind == NOTIFY_USER_LOGIN.kind && id == NOTIFY_USER_LOGIN.id) {
    // Copied and watched ahead of the completion, so the fields stay readable and a free done by
    // the completion is counted.
    notice.login = *reinterpret_cast<const ZTModuleParamLoginRegistInfo*>(parameter);
    // Plain assignment would build the new watch first, and the old one's destructor would then
    // clear the shared watched address.
    loginRecord.reset();  // one watch at a time
    loginRecord = std::make_unique<DeleteWatch>(reinterpret_cast<const void*>(parameter));
  }
  notices.push_back(notice);
  if (completion) {
    if (cancelCompletions) {
      completion->Cancel();
    } else {
      completion->Run();
    }
  }
  return S_OK;
}

bool BridgeTestHost::ReportAnalytics(const char* eventName, properties_callback* filler) {
  DefaultProperties set;
  if (filler) filler->Fill(&set);
  events.push_back({eventName ? eventName : "", set.Value()});
  return true;
}

int BridgeTestHost::ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int,
                                   const wchar_t*, const wchar_t* const*, int) {
  boxes.push_back({owner, text ? text : L"", caption ? caption : L"", type});
  return IDOK;
}
