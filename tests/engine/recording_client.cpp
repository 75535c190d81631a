/*
 * Records what the browser control reports, so that tests can wait for events and inspect them
 * afterwards. The handlers turn their arguments into Callback records, and Add stamps these with
 * thread and frame and appends them under the mutex. Readers work on the copy that Events takes
 * under the same mutex. The optional cancelIf and onQuery hooks decide the replies to navigations
 * and queries; they are read without the mutex.
 */
#include "recording_client.h"

#include "gui_helpers.h"
#include "test_env.h"

namespace enginetest {

std::vector<Callback> RecordingClient::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

int RecordingClient::Count(const std::string& kind) const {
  int n = 0;
  for (const auto& e : Events()) n += e.kind == kind;
  return n;
}

// One URL per line in order of arrival, or an empty text when no such event came.
std::string RecordingClient::List(const std::string& kind) const {
  std::string text;
  for (const auto& e : Events()) {
    if (e.kind == kind) text += testenv::Utf8(e.url) + "\n";
  }
  return text;
}

// Events that arrived before the call count too. To wait for a new one, pass the log size noted
// beforehand as from. An empty match accepts the first event of the kind, and found is left
// untouched if nothing matches.
bool RecordingClient::WaitFor(const std::string& kind, const std::function<bool(const Callback&)>& match, int ms,
                              Callback* found, size_t from) const {
  return kittest::PumpUntil(
      [&] {
        // A fresh copy is taken for each check, so match runs without the mutex held and may call
        // the client's own readers.
        const std::vector<Callback> events = Events();
        for (size_t i = from; i < events.size(); ++i) {
          const Callback& e = events[i];
          if (e.kind == kind && (!match || match(e))) {
            if (found) *found = e;
            return true;
          }
        }
        return false;
      },
      ms);
}

void RecordingClient::Add(Callback c, const scoped_refptr<CefFrame>& frame) {
  // The thread has to be read here, in the reporting call itself, as tests see the record later
  // from their own thread.
  c.thread = GetCurrentThreadId();
  if (frame) {
    c.isMain = frame->IsMain();
    // The address is saved as it is now; the frame kept beside it may have moved on by the time a
    // test looks.
    c.frameUrl = frame->GetURL();
    c.frame = frame;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(std::move(c));
}

bool RecordingClient::OnBeforePopup(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                                    const wchar_t* targetUrl, const wchar_t* targetName, bool) {
  // The third and fourth values depend on the event: status, error code, transition or message id,
  // then target name, error text, request method or message text.
  Add({"popup", targetUrl, 0, targetName}, frame);
  return true;
}

void RecordingClient::OnLoadStart(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                                  int, const wchar_t* url) {
  Add({"start", url}, frame);
}

void RecordingClient::OnLoadEnd(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                                int status, const wchar_t* url) {
  Add({"end", url, status}, frame);
}

void RecordingClient::OnLoadError(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                                  cef_errorcode_t code, const wchar_t* text, const wchar_t* url) {
  Add({"error", url, code, text}, frame);
}

bool RecordingClient::OnBeforeBrowse(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                                     scoped_refptr<CefRequest> request, bool, bool, cef_transition_type_t transition,
                                     const wchar_t* url) {
  Add({"browse", url, transition, request ? request->GetMethod() : L""}, frame);
  // The navigation is recorded before the hook is asked, so cancelled ones are in the log too.
  // Without a hook nothing is cancelled.
  return cancelIf && cancelIf(url);
}

bool RecordingClient::OnProcessMessageReceived(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>,
                                               scoped_refptr<CefFrame> frame, cef_process_id_t, const char* name, int id,
                                               const char* text) {
  std::wstring t;
  // A null text gives an empty string. Each char is widened by itself, which suits ASCII texts.
  for (const char* p = text; p && *p; ++p) t += static_cast<wchar_t>(*p);
  std::wstring n;
  for (const char* p = name; p && *p; ++p) n += static_cast<wchar_t>(*p);
  Add({"message", n, id, t}, frame);
  return true;
}

bool RecordingClient::OnQuery(SOUI::SCefBrowserBaseEx*, scoped_refptr<CefBrowser>, scoped_refptr<CefFrame> frame,
                              int64_t, const wchar_t* request, bool, CefQueryCallback callback) {
  Add({"query", request}, frame);
  // A hook takes over both the answer and the return value. Otherwise the query is answered during
  // this call: "ping" gets "echo:ping" with code 0.
  if (onQuery) return onQuery(request, callback);
  callback((L"echo:" + std::wstring(request)).c_str(), 0);
  return true;
}

}  // namespace enginetest
