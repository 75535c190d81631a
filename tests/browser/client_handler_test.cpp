// The default callback receiver: its fixed answers, popups opened in the user's browser (through a
// recording shell), the web resource folder read from the host's configuration file.
#include <gtest/gtest.h>

#include <objbase.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browser/browser_routines.h"
#include "browser/client_handler_impl.h"
#include "browser/custom_evt_handler.h"
#include "browser/popup_open.h"
#include "fake_host.h"

namespace {

// One call of the shell function; parameters is empty for a null pointer as well as for an empty
// text.
struct ShellCall {
  std::wstring file, parameters;
  HRESULT comOnThread;
};
std::vector<ShellCall> g_shellCalls;
// What RecordingShell returns, read as a ShellExecute result: values above 32 mean success, so 42
// is a success.
INT_PTR g_shellAnswer = 42;

// Takes the shell's place: it checks the verb and show mode of every call, tests whether COM is
// set up on the calling thread, and answers g_shellAnswer without opening anything.
HINSTANCE RecordingShell(HWND, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters, const wchar_t*,
                         int show) {
  EXPECT_STREQ(verb, L"open");
  EXPECT_EQ(show, SW_SHOWNORMAL);
  // S_FALSE: COM was already set up on this thread in the same apartment kind.
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_FALSE counts as success too and needs its own CoUninitialize. Without it the probe would
  // leave COM set up on the thread and change what a second call there finds.
  if (SUCCEEDED(hr)) CoUninitialize();
  g_shellCalls.push_back({file, parameters ? parameters : L"", hr});
  return reinterpret_cast<HINSTANCE>(g_shellAnswer);
}

// Puts RecordingShell in place for each test and restores the former function afterwards. The
// globals outlive a test, so SetUp resets them as well.
class Popup : public ::testing::Test {
 protected:
  void SetUp() override {
    g_shellCalls.clear();
    g_shellAnswer = 42;
    previous = SetShellOpen(&RecordingShell);
  }
  void TearDown() override { SetShellOpen(previous); }
  // Runs the popup callback on a thread of its own, as the engine does.
  bool PopupFromEngineThread(const wchar_t* url) {
    bool answer = false;
    // The new thread starts without COM, so an S_FALSE in the record shows that the callback's own
    // code set it up. The join also lets the test read the answer and g_shellCalls without a lock.
    std::thread([&] { answer = client.OnBeforePopup(nullptr, nullptr, nullptr, url, L"", true); }).join();
    return answer;
  }
  ShellOpenFunction previous = nullptr;
  CZTBrowserClientImpl client;
};

TEST_F(Popup, OnlyWebAddressesAreOpenedAndNoEngineWindowEver) {
  struct Case {
    const wchar_t* url;
    bool opened;
  };
  for (const Case& c : std::initializer_list<Case>{{L"http://example.test/a", true},
                                                   {L"HTTPS://Example.test/b?c=d", true},
                                                   {L"hTTp://x", true},
                                                   {L"ftp://example.test/file", false},
                                                   {L"file:///C:/Windows/win.ini", false},
                                                   {L"C:\\Windows\\notepad.exe", false},
                                                   {L"https:/missing-slash", false},
                                                   {L"javascript:alert(1)", false},
                                                   {L"", false},
                                                   {nullptr, false}}) {
    g_shellCalls.clear();
    EXPECT_TRUE(PopupFromEngineThread(c.url)) << (c.url ? c.url : L"(null)");
    // An ASSERT, because the checks below index the first call.
    ASSERT_EQ(g_shellCalls.size(), c.opened ? 1u : 0u) << (c.url ? c.url : L"(null)");
    if (c.opened) {
      EXPECT_EQ(g_shellCalls[0].file, c.url);
      EXPECT_EQ(g_shellCalls[0].parameters, L"");
      EXPECT_EQ(g_shellCalls[0].comOnThread, S_FALSE) << "COM is set up on the engine's thread";
    }
  }
}

// SE_ERR_NOASSOC is below 33 and so a failure. The recorder gives it for the fallback too, so
// exactly two calls also shows that a failed fallback is not tried again.
TEST_F(Popup, AFailedOpenFallsBackOnceWithTheAddressEncodedSoItStaysOneArgument) {
  g_shellAnswer = SE_ERR_NOASSOC;
  struct Case {
    const wchar_t* url;
    const wchar_t* argument;
  };
  // The address is passed inside one pair of quotes, so characters that could end the argument are
  // encoded: a quote becomes %22, a space %20, a backslash %5C, and CR, LF and tab %0D, %0A and
  // %09. In the second case " -extoff " therefore stays part of the address instead of becoming a
  // switch. An existing %22 is kept as it is, not turned into %2522.
  for (const Case& c : std::initializer_list<Case>{
           {L"http://example.test/page?q=1#top", L"\"http://example.test/page?q=1#top\""},
           {L"http://a/\" -extoff \"file:///c:/x", L"\"http://a/%22%20-extoff%20%22file:///c:/x\""},
           {L"https://a/b\\\" x", L"\"https://a/b%5C%22%20x\""},
           {L"https://a/\r\nb\tc", L"\"https://a/%0D%0Ab%09c\""},
           {L"https://a/%22already", L"\"https://a/%22already\""}}) {
    g_shellCalls.clear();
    EXPECT_TRUE(PopupFromEngineThread(c.url));
    ASSERT_EQ(g_shellCalls.size(), 2u) << c.url;
    EXPECT_EQ(g_shellCalls[1].file, L"iexplore.exe");
    EXPECT_EQ(g_shellCalls[1].parameters, c.argument);
  }

  g_shellAnswer = 33;  // the smallest success
  g_shellCalls.clear();
  EXPECT_TRUE(PopupFromEngineThread(L"http://example.test/"));
  EXPECT_EQ(g_shellCalls.size(), 1u) << "a successful open has no fallback";
}

// Calls go through the base reference, so the overrides are reached by virtual dispatch. The
// pointer arguments are null, which the default answers have to cope with.
TEST(ClientDefaults, EverySlotGivesItsFixedAnswer) {
  CZTBrowserClientImpl impl;
  ZTBrowserImpl& h = impl;
  EXPECT_TRUE(h.Reserved11(nullptr));
  EXPECT_EQ(h.Reserved32(nullptr), 1);
  EXPECT_EQ(h.Reserved31(nullptr).get(), nullptr);
  EXPECT_EQ(h.Reserved33(nullptr).get(), nullptr);
  EXPECT_EQ(h.Reserved36(nullptr).get(), nullptr);
  // These slots share the answer false and are checked as one list, so a failure does not say
  // which slot gave it.
  for (bool answer : {h.Reserved02(nullptr), h.Reserved03(nullptr), h.Reserved09(nullptr), h.Reserved12(nullptr),
                      h.Reserved15(nullptr), h.Reserved16(nullptr), h.Reserved17(nullptr), h.Reserved25(nullptr),
                      h.Reserved35(nullptr), h.Reserved39(nullptr), h.Reserved40(nullptr), h.Reserved41(nullptr),
                      h.Reserved42(nullptr), h.Reserved43(nullptr), h.Reserved48(nullptr), h.Reserved49(nullptr),
                      h.Reserved51(nullptr), h.Reserved52(nullptr), h.Reserved53(nullptr)}) {
    EXPECT_FALSE(answer);
  }
  EXPECT_FALSE(h.OnBeforeBrowse(nullptr, nullptr, nullptr, nullptr, true, false, TT_LINK, L"http://a/"));
  EXPECT_TRUE(h.OnProcessMessageReceived(nullptr, nullptr, nullptr, PID_RENDERER, "n", 1, "t"));
  // The least query state the callback needs: it remembers being answered and is active until
  // then.
  struct Query : CefQueryState {
    bool answered = false;
    int64_t Id() const override { return 1; }
    bool Answer(const std::wstring&, int) override { return answered = true; }
    bool IsActive() const override { return !answered; }
    void OnCancel(std::function<void()>) override {}
  };
  // Held here as well as in the callback, so the flag can still be read after OnQuery has
  // returned.
  auto query = std::make_shared<Query>();
  EXPECT_FALSE(h.OnQuery(nullptr, nullptr, nullptr, 1, L"{}", false, CefQueryCallback(query)));
  EXPECT_FALSE(query->answered) << "an unhandled query is not answered";
  EXPECT_EQ(impl.GetResourceFirst(), L"");
  EXPECT_EQ(impl.GetResourceThird(), L"");
}

// Deletes a Named through each of two base types. ~Named raises the count only if the destructors
// are virtual all the way up. The counter is static because a local class cannot use the
// function's ordinary variables.
TEST(ClientDefaults, HandlersAreDestroyedWholeThroughTheirBases) {
  static int destroyed = 0;
  struct Named : CustomBrowserEvtHandler {
    Named() : CustomBrowserEvtHandler(L"QQGame") {}
    ~Named() override { ++destroyed; }
    std::wstring Handle(const Json::Value& param) override { return L"answer " + std::to_wstring(param.size()); }
  };
  // A static keeps its value when the test is repeated in one process.
  destroyed = 0;
  std::unique_ptr<ZTBrowserImpl> asCallbacks(new Named);
  asCallbacks.reset();
  EXPECT_EQ(destroyed, 1);

  auto named = std::make_unique<Named>();
  EXPECT_EQ(named->GetName(), L"QQGame");
  EXPECT_EQ(named->GetOwner(), 0u);
  named->SetOwner(0x1234);
  EXPECT_EQ(named->GetOwner(), 0x1234u);
  // Ownership moves to the second base pointer, so the reset below is the only destruction of this
  // object and takes the count from 1 to 2.
  std::unique_ptr<CZTBrowserClientImpl> asClient(std::move(named));
  asClient.reset();
  EXPECT_EQ(destroyed, 2);
}

// The pointer it returns belongs to config and holds only until config is changed.
class ConfigHost : public FakeHost {
 public:
  std::wstring config;
  const wchar_t* GetConfigFilePath() override { return config.c_str(); }
};

TEST(WebResource, ThePathComesFromTheHostsConfigurationAndIsEmptyWhenMissing) {
  // Has to come before the host below is made, as it checks the answer without one.
  EXPECT_EQ(ReadWebResourcePath(), L"") << "no host";
  ConfigHost host;
  // The process id keeps test programs running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("web-resource-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* text;
    const wchar_t* path;
  };
  for (const Case& c : std::initializer_list<Case>{{"[WebResource]\r\npath=C:\\web\\res\r\n", L"C:\\web\\res"},
                                                   {"[Other]\r\npath=C:\\other\r\n", L""},
                                                   {"[WebResource]\r\nfolder=C:\\x\r\n", L""},
                                                   {"", L""}}) {
    const auto file = dir / "config.ini";
    // Binary mode keeps the \r\n as written. The temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(file, std::ios::binary) << c.text;
    host.config = file.wstring();
    EXPECT_EQ(ReadWebResourcePath(), c.path) << c.text;
    // Made anew for each case once the file is in place, so the check holds whether the path is
    // read on construction or on request.
    CZTBrowserClientImpl client;
    EXPECT_EQ(client.GetWebResourcePath(), c.path);
  }
  // A path that names no file and an empty path must both give an empty answer rather than an
  // error.
  host.config = (dir / "absent.ini").wstring();
  EXPECT_EQ(ReadWebResourcePath(), L"");
  host.config.clear();
  EXPECT_EQ(ReadWebResourcePath(), L"") << "no configuration file named";
  std::filesystem::remove_all(dir);
}

// There is nothing to compare: the test passes when each call returns with a null control.
TEST(ControlRoutines, NullControlsAreIgnored) {
  CZTBrowserClientImpl client;
  client.AttachToBrowser(nullptr);
  BrowserDetachClient(nullptr);
  BrowserLoadUrl(nullptr, L"http://a/");
  BrowserRunScript(nullptr, L"1");
}

}  // namespace
