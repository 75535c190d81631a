// A client handler for the browser control's tests: records every callback with its thread and
// frame, cancels the navigations and answers the queries the test asks for.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/browser_control.h"

namespace enginetest {

struct Callback {
  std::string kind;  // popup, start, end, error, browse, message, query
  std::wstring url;  // the URL of the event, or the query's request
  int number = 0;    // status, error code, transition or message id
  std::wstring text; // error text, popup name or message text
  bool isMain = false;
  std::wstring frameUrl;
  scoped_refptr<CefFrame> frame;  // as the callback got it
  DWORD thread = 0;
};

class RecordingClient : public ZTBrowserImpl {
 public:
  // Navigations to cancel (default: none).
  std::function<bool(const std::wstring& url)> cancelIf;
  // Queries: return false to refuse; the default answers "echo:<request>" with code 0.
  std::function<bool(const std::wstring& request, const CefQueryCallback& callback)> onQuery;

  std::vector<Callback> Events() const;
  // Pumps this thread's messages until an event of the kind matches, or `ms` pass. Only events
  // recorded from the `from`-th on count (Events().size() taken before an action: what it caused).
  bool WaitFor(const std::string& kind, const std::function<bool(const Callback&)>& match, int ms = 20000,
               Callback* found = nullptr, size_t from = 0) const;
  int Count(const std::string& kind) const;
  // The URLs (or requests) of the events of a kind, one a line, for failure messages.
  std::string List(const std::string& kind) const;

  bool OnBeforePopup(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                     const wchar_t* targetUrl, const wchar_t* targetName, bool) override;
  void OnLoadStart(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame, int,
                   const wchar_t* url) override;
  void OnLoadEnd(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame, int status,
                 const wchar_t* url) override;
  void OnLoadError(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                   cef_errorcode_t code, const wchar_t* text, const wchar_t* url) override;
  bool OnBeforeBrowse(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                      scoped_refptr<CefRequest> request, bool, bool, cef_transition_type_t transition,
                      const wchar_t* url) override;
  bool OnProcessMessageReceived(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                                cef_process_id_t, const char* name, int id, const char* text) override;
  bool OnQuery(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame, int64_t,
               const wchar_t* request, bool, CefQueryCallback callback) override;

#define TALLISKO_RESERVED(type, n, ...) \
  type Reserved##n(SOUI::SCefBrowserBaseEx*) override { return __VA_ARGS__; }
  TALLISKO_RESERVED(void, 01) TALLISKO_RESERVED(bool, 02, false) TALLISKO_RESERVED(bool, 03, false)
  TALLISKO_RESERVED(void, 04) TALLISKO_RESERVED(void, 05) TALLISKO_RESERVED(void, 06) TALLISKO_RESERVED(void, 07)
  TALLISKO_RESERVED(void, 08) TALLISKO_RESERVED(bool, 09, false) TALLISKO_RESERVED(void, 10)
  TALLISKO_RESERVED(bool, 11, true) TALLISKO_RESERVED(bool, 12, false) TALLISKO_RESERVED(void, 13)
  TALLISKO_RESERVED(void, 14) TALLISKO_RESERVED(bool, 15, false) TALLISKO_RESERVED(bool, 16, false)
  TALLISKO_RESERVED(bool, 17, false) TALLISKO_RESERVED(void, 19) TALLISKO_RESERVED(void, 20)
  TALLISKO_RESERVED(void, 21) TALLISKO_RESERVED(bool, 25, false) TALLISKO_RESERVED(void, 26)
  TALLISKO_RESERVED(void, 27) TALLISKO_RESERVED(void, 28) TALLISKO_RESERVED(void, 29) TALLISKO_RESERVED(void, 30)
  TALLISKO_RESERVED(scoped_refptr<CefBaseRefCounted>, 31, nullptr) TALLISKO_RESERVED(int, 32, 1)
  TALLISKO_RESERVED(scoped_refptr<CefBaseRefCounted>, 33, nullptr) TALLISKO_RESERVED(void, 34)
  TALLISKO_RESERVED(bool, 35, false) TALLISKO_RESERVED(scoped_refptr<CefBaseRefCounted>, 36, nullptr)
  TALLISKO_RESERVED(void, 37) TALLISKO_RESERVED(bool, 39, false) TALLISKO_RESERVED(bool, 40, false)
  TALLISKO_RESERVED(bool, 41, false) TALLISKO_RESERVED(bool, 42, false) TALLISKO_RESERVED(bool, 43, false)
  TALLISKO_RESERVED(void, 44) TALLISKO_RESERVED(void, 45) TALLISKO_RESERVED(void, 46) TALLISKO_RESERVED(void, 47)
  TALLISKO_RESERVED(bool, 48, false) TALLISKO_RESERVED(bool, 49, false) TALLISKO_RESERVED(void, 50)
  TALLISKO_RESERVED(bool, 51, false) TALLISKO_RESERVED(bool, 52, false) TALLISKO_RESERVED(bool, 53, false)
  TALLISKO_RESERVED(void, 54) TALLISKO_RESERVED(void, 55)
#undef TALLISKO_RESERVED

 private:
  void Add(Callback c, const scoped_refptr<CefFrame>& frame);
  mutable std::mutex mutex_;
  std::vector<Callback> events_;
};

}  // namespace enginetest
