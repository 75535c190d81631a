// The five framework services through the real loader path: the host window's GetInterface, the
// stand-in DODede.dll beside this program and its services, with values from its settings file.
#include <gtest/gtest.h>
#include <windows.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/zentari_services.h"
#include "host_fixture.h"
#include "scratch_dir.h"
#include "test_env.h"
#include "win/unique_handle.h"

namespace {

// Returns the calls recorded after `mark`, a line count taken earlier: with mark 3 and five lines
// now, the last two. The minimum keeps the erase in range if the record has become shorter than
// the mark, and the result is then empty.
std::vector<std::string> CallsSince(size_t mark) {
  std::vector<std::string> calls = StandinCalls();
  calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(std::min(mark, calls.size())));
  return calls;
}

TEST_F(BrowserHostTest, EveryServiceIsFoundByItsNameThroughTheDll) {
  WriteStandinSettings("");
  Open(dir + L"\\host.ini");
  // Taken after Open, so calls recorded while the window was being created do not count.
  const size_t mark = StandinCalls().size();
  for (const wchar_t* name : {L"IZentariUrlManager", L"IZentariGameManager", L"IZentariNetworkService",
                              L"IZentariAuthorityManager", L"IZentariGeneralConfig"}) {
    EXPECT_NE(host()->GetInterface(name), nullptr) << testenv::Utf8(name);
  }
  // The unknown name must reach the DLL as well: its line in the expected list shows that the null
  // is not decided by the window beforehand.
  EXPECT_EQ(host()->GetInterface(L"IZentariNoSuchService"), nullptr);
  EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{
                                  "ZentariGetInterface IZentariUrlManager",
                                  "ZentariGetInterface IZentariGameManager",
                                  "ZentariGetInterface IZentariNetworkService",
                                  "ZentariGetInterface IZentariAuthorityManager",
                                  "ZentariGetInterface IZentariGeneralConfig",
                                  "ZentariGetInterface IZentariNoSuchService",
                              }));
}

TEST_F(BrowserHostTest, TheUrlManagerHandsWebAddressesToTheShellAndAnswersFromItsSettings) {
  WriteStandinSettings(
      "[UrlManager]\r\nOpenExternal=record\r\nTranslate=https://localhost:8443/pages/next.html\r\n"
      "HandleUrl=7\r\nParams2=a=1&b=2\r\nParams3=&c=3\r\n");
  Open(dir + L"\\host.ini");
  auto* urls = Find<IZentariUrlManager>(L"IZentariUrlManager");
  ASSERT_NE(urls, nullptr);

  const size_t mark = StandinCalls().size();
  urls->OpenExternal(L"https://localhost:8443/pages/start.html");
  urls->OpenExternal(L"file:///C:/windows/win.ini");
  urls->OpenExternal(L"HTTP://localhost:8080/x");
  // Each OpenExternal is recorded, but only web addresses are followed by a ShellExecuteW line.
  // The file address has none, and the upper-case HTTP shows that the scheme is compared without
  // regard to case.
  EXPECT_EQ(CallsSince(mark), (std::vector<std::string>{
                                  "IZentariUrlManager.OpenExternal https://localhost:8443/pages/start.html",
                                  "ShellExecuteW open https://localhost:8443/pages/start.html (null)",
                                  "IZentariUrlManager.OpenExternal file:///C:/windows/win.ini",
                                  "IZentariUrlManager.OpenExternal HTTP://localhost:8080/x",
                                  "ShellExecuteW open HTTP://localhost:8080/x (null)",
                              }));

  // The service allocates the translated text and the caller hands it back through FreeText, so it
  // is compared before that call.
  wchar_t* translated = nullptr;
  ASSERT_TRUE(urls->TranslateUrl(L"https://localhost:8443/pages/start.html", &translated));
  EXPECT_STREQ(translated, L"https://localhost:8443/pages/next.html");
  urls->FreeText(translated);
  EXPECT_EQ(urls->HandleUrl(L"https://localhost:8443/pages/start.html"), 7);

  struct Params {
    int kind;
    const wchar_t* text;
  };
  // The length is asked for first with a null buffer and excludes the terminator: `a=1&b=2` gives
  // 7, so the second call gets 8 characters. The buffer is filled with x, so a terminator that was
  // not written would show. Kind 4 has no setting and yields an empty text, not an error.
  for (const Params& p : {Params{2, L"a=1&b=2"}, Params{3, L"&c=3"}, Params{4, L""}}) {
    const int length = urls->GetUrlParams(p.kind, nullptr, 0);
    ASSERT_EQ(length, static_cast<int>(wcslen(p.text))) << p.kind;
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'x');
    EXPECT_EQ(urls->GetUrlParams(p.kind, buffer.data(), length + 1), length) << p.kind;
    EXPECT_STREQ(buffer.data(), p.text) << p.kind;
  }
  // Seven characters and a terminator do not fit in four. The call must fail and leave an empty
  // string, not a cut-off one.
  wchar_t small[4] = L"xyz";
  EXPECT_EQ(urls->GetUrlParams(2, small, 4), -1) << "a buffer too small for the text";
  EXPECT_EQ(small[0], L'\0');

  WriteStandinSettings("");
  // A non-null start value shows that a failed translation itself sets the output to null.
  translated = reinterpret_cast<wchar_t*>(1);
  EXPECT_FALSE(urls->TranslateUrl(L"https://localhost:8443/pages/start.html", &translated));
  EXPECT_EQ(translated, nullptr);
  EXPECT_EQ(urls->HandleUrl(L"https://localhost:8443/pages/start.html"), 0);
  EXPECT_EQ(urls->GetUrlParams(2, nullptr, 0), 0);
}

TEST_F(BrowserHostTest, TheNetworkServiceDownloadsOnlyOverHttpsWithAVerifiedCertificate) {
  WriteStandinSettings("");
  Open(dir + L"\\host.ini");
  auto* network = Find<IZentariNetworkService>(L"IZentariNetworkService");
  ASSERT_NE(network, nullptr);
  const std::string expected = testenv::ReadFileBytes(testenv::PackageDir() + L"\\Tallisko.zip");
  // An empty package would let the later comparison pass on an empty download.
  ASSERT_FALSE(expected.empty());
  const std::wstring target = dir + L"\\download.bin";
  const std::string path = scratch::Narrow(target);

  EXPECT_EQ(network->DownloadFile(testenv::ServerUrl("/files/Tallisko.zip").c_str(), path.c_str(), 0, 0, 0, 0), 0);
  EXPECT_EQ(scratch::ReadFile(target), expected);

  struct Refused {
    std::string url;
    int result;
    bool fileStays;  // a refused address does not touch the path; a failed download leaves nothing
  };
  // The two results tell the cases apart: -1 for a download that was tried and failed, -2 for an
  // address turned down because it is not HTTPS.
  for (const Refused& r : {Refused{testenv::ServerUrl("/files/Tallisko.zip", 8444), -1, false},  // unknown CA
                           Refused{testenv::ServerUrl("/files/Tallisko.zip", 8445), -1, false},  // other host
                           Refused{testenv::ServerUrl("/files/no-such-file"), -1, false},        // 404
                           Refused{"http://localhost:8080/files/Tallisko.zip", -2, true}}) {
    // The file is written anew for each case, so whether it exists afterwards depends on this call
    // alone and not on the previous one.
    scratch::WriteFile(target, "earlier");
    EXPECT_EQ(network->DownloadFile(r.url.c_str(), path.c_str(), 0, 0, 0, 0), r.result) << r.url;
    EXPECT_EQ(scratch::Exists(target), r.fileStays) << r.url;
  }
}

TEST_F(BrowserHostTest, TasksRunInTurnOnTheServicesOwnThreadWhileTheCallerGoesOn) {
  WriteStandinSettings("");
  Open(dir + L"\\host.ini");
  auto* network = Find<IZentariNetworkService>(L"IZentariNetworkService");
  ASSERT_NE(network, nullptr);
  // Both events are manual-reset and start unset: `gate` holds the first task back, and `done`
  // tells the caller that the last one has run.
  const win::UniqueHandle gate(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const win::UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::mutex lock;
  std::vector<std::string> ran;
  std::vector<DWORD> threads;
  // Runs on the service's thread while the caller may read the vectors, so one lock covers both
  // and entry i of `threads` belongs to entry i of `ran`.
  auto note = [&](const std::string& what) {
    std::lock_guard<std::mutex> hold(lock);
    ran.push_back(what);
    threads.push_back(GetCurrentThreadId());
  };
  const std::wstring target = dir + L"\\in-task.bin";
  const std::string path = scratch::Narrow(target);
  const std::string url = testenv::ServerUrl("/files/Tallisko.zip");

  network->RunTask([&] {
    // The limit matters if RunTask ever ran the task on the calling thread: the wait would end
    // after 20 seconds instead of hanging, and the check that `ran` is empty would then fail.
    WaitForSingleObject(gate.get(), 20000);  // blocks its thread until the caller lets it go
    note("first");
  });
  // The exception must stay inside this task. It notes nothing, so the later entries show that the
  // queue went on after it.
  network->RunTask([] { throw std::runtime_error("a task that fails"); });
  // DownloadFile is called on the service's own thread here, so it must do its work directly;
  // waiting for a later turn on that thread would never end.
  network->RunTask(
      [&] { note(network->DownloadFile(url.c_str(), path.c_str(), 0, 0, 0, 0) == 0 ? "downloaded" : "failed"); });
  network->RunTask([&] {
    note("last");
    SetEvent(done.get());
  });
  {
    // The lock is released at the end of this block. Held any longer, it would block the first
    // task's note, and `done` would not be set in time.
    std::lock_guard<std::mutex> hold(lock);
    EXPECT_TRUE(ran.empty()) << "RunTask returned only after a task ran";
  }
  SetEvent(gate.get());
  ASSERT_EQ(WaitForSingleObject(done.get(), 30000), WAIT_OBJECT_0);
  std::lock_guard<std::mutex> hold(lock);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "downloaded", "last"}));
  // Four tasks were queued but the failing one leaves no entry, which makes the three indexes
  // below valid.
  ASSERT_EQ(threads.size(), 3u);
  EXPECT_NE(threads[0], GetCurrentThreadId());
  EXPECT_EQ(threads[0], threads[1]);
  EXPECT_EQ(threads[1], threads[2]);
  EXPECT_EQ(scratch::ReadFile(target), testenv::ReadFileBytes(testenv::PackageDir() + L"\\Tallisko.zip"));
}

TEST_F(BrowserHostTest, GeneralConfigurationGameAndAuthorityAnswerFromTheSettingsFile) {
  WriteStandinSettings(
      "[main]\r\ngray=1\r\nblank=\r\n[GameManager]\r\nClientVersion=3.2.1.0\r\n[AuthorityManager]\r\nKind1=1\r\n");
  Open(dir + L"\\host.ini");
  auto* config = Find<IZentariGeneralConfig>(L"IZentariGeneralConfig");
  auto* game = Find<IZentariGameManager>(L"IZentariGameManager");
  auto* authority = Find<IZentariAuthorityManager>(L"IZentariAuthorityManager");
  ASSERT_TRUE(config && game && authority);

  // GetValue's result belongs to the caller, so it is copied before FreeValue releases it. A null
  // is turned into the text (null), which keeps it distinct from an empty value.
  auto value = [&](int scope, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) {
    wchar_t* v = config->GetValue(scope, section, key, fallback);
    const std::wstring text = v ? v : L"(null)";
    config->FreeValue(v);
    return text;
  };
  EXPECT_EQ(value(-1, L"main", L"gray", nullptr), L"1");
  // A key that is present but empty gives an empty string. Only a missing key gives the fallback,
  // or null when there is none.
  EXPECT_EQ(value(-1, L"main", L"blank", nullptr), L"");
  EXPECT_EQ(value(-1, L"main", L"missing", nullptr), L"(null)");
  EXPECT_EQ(value(-1, L"main", L"missing", L"0"), L"0");
  EXPECT_EQ(value(-1, L"other", L"gray", nullptr), L"(null)");
  EXPECT_EQ(value(0, L"main", L"gray", nullptr), L"(null)") << "only scope -1 is the general configuration";
  // Null must be accepted, since the helper above passes it on for missing keys.
  config->FreeValue(nullptr);

  wchar_t version[260] = {};
  EXPECT_TRUE(game->GetClientVersion(version, 260));
  EXPECT_STREQ(version, L"3.2.1.0");
  // The version has 7 characters and needs 8 with its terminator, so this buffer is exactly one
  // too short.
  wchar_t tooSmall[7] = {};
  EXPECT_FALSE(game->GetClientVersion(tooSmall, 7));
  EXPECT_NE(authority->CheckAuthority(1), 0);
  EXPECT_EQ(authority->CheckAuthority(2), 0);

  // The other two sections are now gone, so the version call fails and kind 1, granted before, is
  // refused through the same pointers.
  WriteStandinSettings("[main]\r\ngray=0\r\n");
  EXPECT_EQ(value(-1, L"main", L"gray", nullptr), L"0");
  EXPECT_FALSE(game->GetClientVersion(version, 260));
  EXPECT_EQ(authority->CheckAuthority(1), 0);
}

}  // namespace
