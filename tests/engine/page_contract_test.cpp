// The page contract of the browser control over the real engine, with pages of the loopback HTTPS
// peer: a query belongs to the document that asked it (its answers reach nobody else, it is
// cancelled when that document goes, and the native side is told), a persistent query answers
// until it fails or is cancelled, the frame of a call keeps its document, whatever a page sends
// through the binding never ends the program, and an engine killed from outside is reported and
// replaced by the next load.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include "browser_fixture.h"
#include "engine_process.h"
#include "win/started_process.h"

namespace {

using enginetest::BrowserControl;
using enginetest::Callback;
using enginetest::Page;

// A query the test's handler keeps, to answer later; and whether its cancel was told.
struct HeldQuery {
  CefQueryCallback callback;
  std::atomic<int> cancels{0};
  std::atomic<DWORD> cancelThread{0};
};

class PageContract : public BrowserControl {
 protected:
  void SetUp() override {
    BrowserControl::SetUp();
    // Requests starting "hold" are kept (with a cancel callback), "wait" ones kept silently,
    // "report:..." and the rest answered at once.
    client.onQuery = [this](const std::wstring& request, const CefQueryCallback& callback) {
      if (request.rfind(L"hold", 0) == 0 || request == L"from-child") {
        auto held = std::make_shared<HeldQuery>();
        held->callback = callback;
        callback.OnCancel([held] {
          held->cancelThread = GetCurrentThreadId();
          ++held->cancels;
        });
        std::lock_guard<std::mutex> lock(heldMutex);
        this->held.push_back(held);
        return true;
      }
      if (request == L"wait") return true;
      callback(L"ok", 0);
      return true;
    };
  }
  std::shared_ptr<HeldQuery> LastHeld() {
    std::lock_guard<std::mutex> lock(heldMutex);
    return held.empty() ? nullptr : held.back();
  }
  // Waits until the page has sent `count` queries with that request.
  bool WaitForRequest(const std::wstring& request, int count = 1) {
    return kittest::PumpUntil([&] { return Requests(request) >= count; }, 20000);
  }
  int Requests(const std::wstring& request) const {
    int n = 0;
    for (const auto& e : client.Events()) n += e.kind == "query" && e.url == request;
    return n;
  }
  // What the main frame's document says of itself: its query "report:<expression>".
  std::wstring Report(const std::wstring& expression) {
    auto reports = [&] {
      std::vector<std::wstring> r;
      for (const auto& e : client.Events())
        if (e.kind == "query" && e.url.rfind(L"report:", 0) == 0) r.push_back(e.url);
      return r;
    };
    const size_t before = reports().size();
    browser->ExecuteScript((L"window.cefQuery({request: 'report:' + (" + expression + L")})").c_str());
    if (!kittest::PumpUntil([&] { return reports().size() > before; }, 20000)) return L"(no report)";
    return reports().back();
  }

  std::mutex heldMutex;
  std::vector<std::shared_ptr<HeldQuery>> held;
};

// Asked in the main frame: a query whose answer the page keeps in window.got.
const wchar_t kAskHeld[] =
    L"window.cefQuery({request: 'hold', onSuccess: function (a) { window.got = 'success:' + a; },"
    L" onFailure: function (c, t) { window.got = 'failure:' + c; }})";
const wchar_t kAskWaiting[] =
    L"window.cefQuery({request: 'wait', onSuccess: function (a) { window.got = 'success:' + a; },"
    L" onFailure: function (c, t) { window.got = 'failure:' + c; }})";

TEST_F(PageContract, AnAnswerAfterItsDocumentWentReachesNobodyAndTheQueryIsCancelled) {
  struct Case {
    const char* what;
    const char* page;                 // where the held query is asked
    const wchar_t* then;              // a script that makes its document go, or null: navigate
    const char* nextPage, *nextHost;  // the page loaded next (null: the script's effect is awaited)
  } cases[] = {
      {"a navigation to another site", "start.html", nullptr, "start.html", "127.0.0.1"},
      {"a navigation within the site", "start.html", nullptr, "next.html", "localhost"},
      {"a reload", "start.html", L"location.reload()", nullptr, nullptr},
      {"its frame removed", "query.html", L"document.getElementById('child').remove()", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Load(Page(c.page));
    const bool fromChild = std::string(c.page) == "query.html";
    if (!fromChild) browser->ExecuteScript(kAskHeld);
    ASSERT_TRUE(kittest::PumpUntil([&] { return LastHeld() && LastHeld()->callback.IsActive(); }, 20000));
    auto query = LastHeld();
    const int endsBefore = client.Count("end");
    if (c.then) browser->ExecuteScript(c.then);
    if (c.nextPage) Load(Page(c.nextPage, c.nextHost));
    if (c.then && !fromChild) ASSERT_TRUE(kittest::PumpUntil([&] { return client.Count("end") > endsBefore; }, 20000));
    EXPECT_TRUE(kittest::PumpUntil([&] { return query->cancels.load() == 1; }, 20000)) << "the native side was not told";
    EXPECT_NE(query->cancelThread.load(), uiThread) << "a document's end is seen on the engine thread";
    // The document now shown waits for its own first query, which has the number the gone
    // document's query had (numbers start again in each document).
    browser->ExecuteScript(L"window.got = undefined");
    browser->ExecuteScript(kAskWaiting);
    ASSERT_TRUE(WaitForRequest(L"wait", static_cast<int>(&c - cases) + 1));
    EXPECT_FALSE(query->callback(L"stale", 0)) << "an answer of a cancelled query was sent";
    EXPECT_EQ(Report(L"window.got || 'none'"), L"report:none") << "the answer reached another document";
    EXPECT_EQ(query->cancels.load(), 1);
  }
}

TEST_F(PageContract, TakingTheHandlerOffOrClosingTheControlCancelsItsQueriesBeforeItReturns) {
  Load(Page("start.html"));
  browser->ExecuteScript(kAskHeld);
  ASSERT_TRUE(kittest::PumpUntil([&] { return LastHeld() != nullptr; }, 20000));
  auto first = LastHeld();
  browser->SetClientHandler(nullptr);
  EXPECT_EQ(first->cancels.load(), 1) << "SetClientHandler returned before the cancel was told";
  EXPECT_FALSE(first->callback(L"late", 0));

  browser->SetClientHandler(&client);
  browser->ExecuteScript(kAskHeld);
  ASSERT_TRUE(kittest::PumpUntil([&] { return LastHeld() != first; }, 20000));
  auto second = LastHeld();
  host.DestroyWindow();
  browser = nullptr;
  EXPECT_EQ(second->cancels.load(), 1) << "the control closed and its query was not cancelled";
  EXPECT_FALSE(second->callback(L"late", 0));
}

TEST_F(PageContract, APersistentQueryAnswersUntilItFailsOrIsCancelled) {
  Load(Page("start.html"));
  browser->ExecuteScript(
      L"window.ticks = []; window.sub = window.cefQuery({request: 'hold-sub', persistent: true,"
      L" onSuccess: function (a) { ticks.push(a); }, onFailure: function (c, t) { ticks.push('fail:' + c); }})");
  ASSERT_TRUE(kittest::PumpUntil([&] { return LastHeld() != nullptr; }, 20000));
  auto sub = LastHeld();
  for (const wchar_t* tick : {L"1", L"2", L"3"}) EXPECT_TRUE(sub->callback(tick, 0));
  browser->ExecuteScript(L"window.cefQueryCancel(window.sub)");
  EXPECT_TRUE(kittest::PumpUntil([&] { return sub->cancels.load() == 1; }, 20000)) << "the page's cancel was not told";
  EXPECT_FALSE(sub->callback(L"4", 0));
  EXPECT_EQ(Report(L"ticks.join(',')"), L"report:1,2,3");

  browser->ExecuteScript(
      L"window.ticks = []; window.cefQuery({request: 'hold-sub2', persistent: true,"
      L" onSuccess: function (a) { ticks.push(a); }, onFailure: function (c, t) { ticks.push('fail:' + c); }})");
  ASSERT_TRUE(kittest::PumpUntil([&] { return LastHeld() != sub; }, 20000));
  auto failing = LastHeld();
  EXPECT_TRUE(failing->callback(L"a", 0));
  EXPECT_TRUE(failing->callback(L"no", 7));
  EXPECT_FALSE(failing->callback(L"b", 0)) << "a failure ends a persistent query";
  EXPECT_FALSE(failing->callback.IsActive());
  EXPECT_EQ(Report(L"ticks.join(',')"), L"report:a,fail:7");
  EXPECT_EQ(failing->cancels.load(), 0) << "a query that failed was not cancelled";

  // A handler that answers and then refuses the query: the answer stands, no failure follows.
  client.onQuery = [](const std::wstring& request, const CefQueryCallback& callback) {
    if (request != L"answer-and-refuse") return true;
    callback(L"ok", 0);
    return false;
  };
  browser->ExecuteScript(
      L"window.ticks = []; window.cefQuery({request: 'answer-and-refuse',"
      L" onSuccess: function (a) { ticks.push(a); }, onFailure: function (c, t) { ticks.push('fail:' + c); }})");
  ASSERT_TRUE(WaitForRequest(L"answer-and-refuse"));
  EXPECT_EQ(Report(L"ticks.join(',')"), L"report:ok");
}

TEST_F(PageContract, TheFrameOfACallKeepsItsDocumentAndScriptsReachOnlyTheDocumentMeant) {
  Load(Page("query.html"));
  ASSERT_TRUE(kittest::PumpUntil([&] { return LastHeld() != nullptr; }, 20000));  // from the child frame
  Callback fromChild, fromMain;
  ASSERT_TRUE(client.WaitFor("query", [](const Callback& c) { return c.url == L"from-child"; }, 20000, &fromChild));
  browser->ExecuteScript(kAskHeld);
  ASSERT_TRUE(client.WaitFor("query", [](const Callback& c) { return c.url == L"hold"; }, 20000, &fromMain));
  const scoped_refptr<CefFrame> before = browser->GetMainDocument();
  ASSERT_TRUE(before);

  Load(Page("start.html", "127.0.0.1"));
  struct Expect {
    const char* what;
    scoped_refptr<CefFrame> frame;
    bool main;
    std::wstring url, origin;
  } expected[] = {
      {"the main frame's call", fromMain.frame, true, Page("query.html"), L"https://localhost:8443"},
      {"the child frame's call", fromChild.frame, false, Page("child.html"), L"https://localhost:8443"},
      {"the main document asked for before", before, true, Page("query.html"), L"https://localhost:8443"},
      {"the main document now", browser->GetMainDocument(), true, Page("start.html", "127.0.0.1"),
       L"https://127.0.0.1:8443"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.what);
    ASSERT_TRUE(e.frame);
    EXPECT_EQ(e.frame->IsMain(), e.main);
    EXPECT_EQ(e.frame->GetURL(), e.url);
    EXPECT_EQ(e.frame->GetOrigin(), e.origin);
    EXPECT_FALSE(e.frame->GetDocumentId().empty());
  }
  // A load start names the new document already, so a script can be meant for it alone.
  Callback started;
  ASSERT_TRUE(client.WaitFor("start", [](const Callback& c) { return c.url == Page("start.html", "127.0.0.1"); }, 1,
                             &started));
  EXPECT_EQ(started.frame->GetDocumentId(), browser->GetMainDocument()->GetDocumentId());
  EXPECT_EQ(started.frame->GetOrigin(), L"https://127.0.0.1:8443");
  EXPECT_NE(fromMain.frame->GetDocumentId(), browser->GetMainDocument()->GetDocumentId());
  EXPECT_EQ(fromMain.frame->GetDocumentId(), before->GetDocumentId());

  // A script meant for the gone document runs nowhere; one meant for the current one runs there.
  EXPECT_TRUE(browser->ExecuteScriptIn(before, L"window.cefQuery({request: 'ran in the gone document'})"));
  EXPECT_TRUE(browser->ExecuteScriptIn(browser->GetMainDocument(),
                                       L"window.cefQuery({request: 'ran in ' + location.host})"));
  ASSERT_TRUE(WaitForRequest(L"ran in 127.0.0.1:8443"));
  EXPECT_EQ(Report(L"'after'"), L"report:after");
  for (const auto& e : client.Events()) EXPECT_NE(e.url, L"ran in the gone document");
  scoped_refptr<CefFrame> none;
  EXPECT_FALSE(browser->ExecuteScriptIn(none, L"1"));
}

TEST_F(PageContract, WhateverAPageSendsThroughTheBindingNeverReachesAHandlerMalformedOrEndsTheProgram) {
  Load(Page("start.html"));
  // Straight to the binding, as any page can.
  browser->ExecuteScript(
      L"(function () { var b = window.__talliskoBridge; var bad = ["
      L" '{\"kind\":\"query\",\"id\":\"1\",\"request\":\"x\",\"persistent\":false}',"
      L" '{\"kind\":\"query\",\"id\":1,\"request\":5,\"persistent\":false}',"
      L" '{\"kind\":\"query\",\"id\":1,\"request\":{},\"persistent\":\"yes\"}',"
      L" '{\"kind\":\"message\",\"name\":5,\"id\":[],\"text\":null}',"
      L" '{\"kind\":\"cancel\",\"id\":1e300}',"
      L" '{\"kind\":\"query\",', 'not json at all', '[]', '\"query\"', '',"
      L" '['.repeat(200000) + ']'.repeat(200000),"
      L" '{\"kind\":\"query\",\"id\":1,\"persistent\":false,\"request\":\"' + 'a'.repeat(8 << 20) + '\",}'];"
      L" bad.forEach(function (p) { try { b(p); } catch (e) {} });"
      L" try { b(); } catch (e) {} try { b(5, 6); } catch (e) {} })()");
  // A huge request of the page's own script still arrives whole, and the page goes on working.
  browser->ExecuteScript(L"window.cefQuery({request: 'big:' + 'x'.repeat(4 << 20)})");
  ASSERT_TRUE(client.WaitFor("query", [](const Callback& c) { return c.url.rfind(L"big:", 0) == 0; }, 60000));
  EXPECT_EQ(Report(L"'alive'"), L"report:alive");
  for (const auto& e : client.Events()) {
    if (e.kind == "query") EXPECT_TRUE(e.url.rfind(L"big:", 0) == 0 || e.url == L"report:alive") << testenv::Utf8(e.url.substr(0, 40));
    if (e.kind == "query" && e.url.rfind(L"big:", 0) == 0) EXPECT_EQ(e.url.size(), 4u + (4u << 20));
    EXPECT_NE(e.kind, "message");
  }
}

// Runs a Linux command from the test (through Wine's start of a Linux program) and returns what it
// printed; its end is learnt from a file it writes last, since Wine cannot wait for it.
std::string RunLinux(const std::string& command) {
  wchar_t tmp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, tmp);
  static int n = 0;
  const std::wstring out = std::wstring(tmp) + L"engine-test-linux-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                           std::to_wstring(++n);
  const std::string unixOut = engine::UnixPathOf(out);
  std::wstring cmd = L"Z:\\bin\\sh -c " +
                     engine::QuoteArgument(testenv::Wide("(" + command + ") >'" + unixOut + ".part' 2>&1; mv '" +
                                                         unixOut + ".part' '" + unixOut + "'"));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return "(not started)";
  win::TakeStartedProcess(pi);  // a Linux program: nothing of ours to close
  if (!kittest::PumpUntil([&] { return std::filesystem::exists(out); }, 20000)) return "(no answer)";
  std::ifstream f{std::filesystem::path(out)};
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  f.close();
  DeleteFileW(out.c_str());
  return text;
}

// The process groups of this program's engines (named in their data folders).
std::vector<std::string> EngineGroups() {
  const std::wstring prefix = L"tallisko-engine-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  std::vector<std::string> groups;
  for (const auto& d : std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
    if (d.path().filename().wstring().rfind(prefix, 0) != 0) continue;
    std::ifstream f(d.path() / L"engine.pid");
    std::string g;
    if (f >> g) groups.push_back(g);
  }
  return groups;
}
int LiveMembers(const std::string& group) {
  const std::string n = RunLinux("ps -e -o pgid= -o stat= | awk -v g=" + group + " '$1 == g && $2 !~ /^Z/' | wc -l");
  return n.empty() || !isdigit(static_cast<unsigned char>(n[0])) ? -1 : std::stoi(n);
}

TEST_F(PageContract, AnEngineKilledFromOutsideIsReportedAndTheNextLoadStartsANewOne) {
  Load(Page("start.html"));
  ASSERT_TRUE(kittest::PumpUntil([&] { return browser->HasFrame(); }, 20000));
  browser->ExecuteScript(kAskHeld);
  ASSERT_TRUE(kittest::PumpUntil([&] { return LastHeld() != nullptr; }, 20000));
  auto pending = LastHeld();
  ASSERT_EQ(EngineGroups().size(), 1u);
  const std::string group = EngineGroups()[0];
  ASSERT_GT(LiveMembers(group), 0);

  RunLinux("kill -KILL -" + group);  // every process of the engine, as a crash or a kill would
  Callback ended;
  ASSERT_TRUE(client.WaitFor("error", [](const Callback& c) { return c.number == ERR_ENGINE_ENDED; }, 20000, &ended))
      << "the engine's end was not reported";
  EXPECT_TRUE(ended.isMain);
  EXPECT_EQ(ended.text, kEngineEndedText);
  EXPECT_EQ(ended.url, Page("start.html"));
  EXPECT_NE(ended.thread, uiThread);
  EXPECT_EQ(pending->cancels.load(), 1) << "the pending query was not cancelled";
  EXPECT_FALSE(pending->callback(L"late", 0));
  EXPECT_TRUE(browser->IsEngineEnded());
  EXPECT_FALSE(browser->IsLoadSuppressed());
  EXPECT_TRUE(kittest::PumpUntil([&] { return !browser->HasFrame(); }, 5000)) << "the dead engine's page stays shown";
  EXPECT_EQ(client.Count("error"), 1);

  // The next load starts a new engine, and the page works there.
  Load(Page("next.html"));
  EXPECT_FALSE(browser->IsEngineEnded());
  EXPECT_EQ(Report(L"location.pathname"), L"report:/pages/next.html");
  // The killed engine's folder goes once its driver is let go.
  ASSERT_TRUE(kittest::PumpUntil([&] { return EngineGroups().size() == 1 && EngineGroups()[0] != group; }, 20000));
  const std::string second = EngineGroups()[0];
  EXPECT_TRUE(kittest::PumpUntil([&] { return browser->HasFrame(); }, 20000));

  // Closing leaves no engine: neither the killed one's processes nor the new one's.
  browser->SetClientHandler(nullptr);
  host.DestroyWindow();
  browser = nullptr;
  EXPECT_TRUE(kittest::PumpUntil([&] { return EngineGroups().empty(); }, 20000)) << "an engine's data folder stays";
  EXPECT_EQ(LiveMembers(group), 0);
  EXPECT_EQ(LiveMembers(second), 0);
}

}  // namespace
