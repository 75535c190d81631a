// The game hall's and its apps' handlers from a real page in the browser dialog: DownloadEvent
// through the bridge, the real save dialog answered as a user would, the stand-in installers signed
// at test time and fetched from the loopback server by the network service, the stand-in hall and
// launcher found through the current user's registry of the test prefix, the installed flags in
// the host's configuration file, and the page's status functions called back.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/bridge/bridge_json.h"
#include "browser/qqgame/qqgame_programs.h"
#include "dialog_fixture.h"
#include "framework/host_config.h"
#include "gui_helpers.h"
#include "save_dialog_answer.h"
#include "scratch_dir.h"
#include "test_env.h"

namespace {

const wchar_t kTencentKey[] = L"SOFTWARE\\Tencent\\QQGame\\SYS";

std::wstring Files(const char* name) { return testenv::Wide(testenv::ServerUrl(std::string("/files/") + name)); }

// Path values as the hall's setup stores them, and as anyone could: each is read within its bytes.
TEST(GameHallPrograms, PathValuesAreReadWithinTheirBytes) {
  const wchar_t kKey[] = L"SOFTWARE\\TalliskoTest\\QQGamePaths";
  RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
  const auto set = [&](const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, name, type, data, bytes), ERROR_SUCCESS);
  };
  const std::wstring longest(259, L'a'), tooLong(260, L'a');
  const DWORD number = 7;
  set(L"plain", REG_SZ, L"C:\\games\\", 22);
  set(L"unterminated", REG_SZ, L"C:\\x", 3 * sizeof(wchar_t));
  set(L"odd", REG_SZ, L"C:\\x", 5);
  set(L"inner-nul", REG_SZ, L"C:\\a\0b", 7 * sizeof(wchar_t));
  set(L"expand", REG_EXPAND_SZ, L"%WINDIR%\\x\\", 13 * sizeof(wchar_t));
  set(L"longest", REG_SZ, longest.c_str(), static_cast<DWORD>((longest.size() + 1) * sizeof(wchar_t)));
  set(L"too-long", REG_SZ, tooLong.c_str(), static_cast<DWORD>(tooLong.size() * sizeof(wchar_t)));
  set(L"number", REG_DWORD, &number, sizeof number);
  wchar_t windows[MAX_PATH] = {};
  ExpandEnvironmentStringsW(L"%WINDIR%\\x\\", windows, MAX_PATH);
  struct Case {
    const wchar_t* name;
    std::wstring path;
  } cases[] = {
      {L"plain", L"C:\\games\\"},
      {L"unterminated", L"C:\\"},
      {L"odd", L"C:"},  // the half character is dropped
      {L"inner-nul", L"C:\\a"},
      {L"expand", windows},
      {L"longest", longest},
      {L"too-long", L""},
      {L"number", L""},
      {L"missing", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qqgame::ReadUserPathValue(kKey, c.name), c.path) << testenv::Utf8(c.name);
  }
  EXPECT_EQ(qqgame::ReadUserPathValue(L"SOFTWARE\\TalliskoTest\\NoSuchKey", L"plain"), L"");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\TalliskoTest");
}

// The hall is "QQGame.exe" right after the folder text (which ends in a backslash); the launcher is
// the file the registry names.
TEST(GameHallPrograms, TheHallAndTheLauncherAreFoundWhereTheRegistrySays) {
  const std::wstring dir = scratch::FreshDir();
  const std::wstring hall = dir + L"\\hall\\", empty = dir + L"\\empty\\", odd = dir + L"\\odd\\";
  for (const std::wstring& folder : {hall, empty, odd}) CreateDirectoryW(folder.c_str(), nullptr);
  CreateDirectoryW((odd + L"QQGame.exe").c_str(), nullptr);  // a folder of the program's name
  scratch::WriteFile(hall + L"QQGame.exe", "MZ");
  const auto folder = [](const std::wstring& value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kTencentKey, L"HallDirectory", REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  };
  struct Case {
    std::wstring value;
    std::wstring found;
  } cases[] = {
      {hall, hall + L"QQGame.exe"},
      {hall.substr(0, hall.size() - 1), L""},  // no backslash before the name: "...hallQQGame.exe"
      {hall + L"QQGame.exe", L""},            // the program itself is no folder
      {empty, L""},
      {odd, L""},
      {dir + L"\\missing\\", L""},
  };
  for (const Case& c : cases) {
    folder(c.value);
    EXPECT_EQ(qqgame::FindHallExe(), c.found) << testenv::Utf8(c.value);
  }
  RegSetKeyValueW(HKEY_CURRENT_USER, kTencentKey, L"QQGameLauncher", REG_SZ, (hall + L"QQGame.exe").c_str(),
                  static_cast<DWORD>((hall.size() + 11) * sizeof(wchar_t)));
  EXPECT_EQ(qqgame::FindLauncher(), hall + L"QQGame.exe");
  RegSetKeyValueW(HKEY_CURRENT_USER, kTencentKey, L"QQGameLauncher", REG_SZ, hall.c_str(),
                  static_cast<DWORD>((hall.size() + 1) * sizeof(wchar_t)));
  EXPECT_EQ(qqgame::FindLauncher(), L"") << "a folder is no launcher";
  RegDeleteTreeW(HKEY_CURRENT_USER, kTencentKey);
  EXPECT_EQ(qqgame::FindHallExe(), L"");
  EXPECT_EQ(qqgame::FindLauncher(), L"");
}

class GameHallTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    RegDeleteTreeW(HKEY_CURRENT_USER, kTencentKey);
    hallDir = dir + L"\\hall\\";
    CreateDirectoryW(hallDir.c_str(), nullptr);
    SetUser(1080);
    callsBefore = StandinCalls().size();
    dialog.Attach(new ZentariBrowserDialog());
    dialog->SetUrl(PageAt("bridge.html").c_str());
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, kTencentKey);
    SetEnvironmentVariableW(L"QQGAME_STANDIN_INSTALL", nullptr);
    SetEnvironmentVariableW(L"QQGAME_STANDIN_EXIT", nullptr);
    testenv::SetPackageMode("ok");  // a download held by a failed test goes on
    dialog = nullptr;
    DialogTest::TearDown();
  }

  void SetUser(uint64_t user) { host()->SetSharedData(L"UserId", &user, sizeof user); }
  static void SetRegistry(const wchar_t* name, const std::wstring& value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kTencentKey, name, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  static void RemoveRegistry(const wchar_t* name) { RegDeleteKeyValueW(HKEY_CURRENT_USER, kTencentKey, name); }
  // What the stand-in installers do: install the hall or not, and end with that code.
  static void Installers(const wchar_t* install, const wchar_t* exitCode) {
    SetEnvironmentVariableW(L"QQGAME_STANDIN_INSTALL", install);
    SetEnvironmentVariableW(L"QQGAME_STANDIN_EXIT", exitCode);
  }
  // A copy of the stand-in program under that name (its part is its name).
  static std::wstring StandIn(const std::wstring& path) {
    const std::wstring program = testenv::BuildDir() + L"\\tests\\standins\\qqgame\\qqgame_standin.exe";
    EXPECT_TRUE(CopyFileW(program.c_str(), path.c_str(), FALSE)) << testenv::Utf8(path);
    return path;
  }
  std::string Flag(const std::wstring& section, const wchar_t* user) const {
    wchar_t value[32] = {};
    GetPrivateProfileStringW(section.c_str(), user, L"(none)", value, 32, config.c_str());
    return testenv::Utf8(value);
  }
  void ForgetNotes() { notesBefore = testenv::ReadEvents(L"page-log.jsonl").size(); }

  // Calls DownloadEvent with that parameter (a script object) and gives the reply the page got.
  std::string Ask(const std::wstring& param) {
    const std::string tag = "ask-" + std::to_string(++asked);
    Script(dialog->Browser(), L"call('DownloadEvent', " + param + L", '" + testenv::Wide(tag) + L"')");
    const Json::Value note = Note(tag, 60000);
    return note["answer"].asString();
  }
  // Downloads through the save dialog into `path`; the reply, and what the dialog proposed.
  std::string Download(const std::wstring& param, const std::wstring& path, std::wstring* proposed = nullptr) {
    SaveDialogAnswer answer(dialog->m_hWnd, path);
    const std::string reply = Ask(param);
    EXPECT_TRUE(answer.shown) << "no save dialog over the browser dialog";
    if (proposed) *proposed = answer.proposed;
    return reply;
  }
  // The command line a stand-in recorded beside itself; empty when it did not run.
  static std::string Started(const std::wstring& program) {
    std::string line = scratch::ReadFile(program + L".calls");
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
  }
  static std::string Quoted(const std::wstring& path) { return "\"" + testenv::Utf8(path) + "\""; }
  // A call the stand-in DLL recorded during this test.
  bool Recorded(const std::string& part) const {
    const std::vector<std::string> calls = StandinCalls();
    for (size_t i = callsBefore; i < calls.size(); ++i) {
      if (calls[i].find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Downloads the installer from the package path, held by the server until ReleasePackage, into
  // `saveAs`; then shows `page` in the dialog (with the test's notes forgotten), or ends the dialog.
  void HeldDownloadThenGoTo(const std::wstring& saveAs, const std::wstring& page) {
    const std::wstring held = testenv::Wide(testenv::ServerUrl(testenv::kPackagePath));
    testenv::SetPackageMode("ok", "qqgame-setup.exe", true);
    EXPECT_EQ(Download(L"{type: 'QQGame', action: 'download', url: '" + held + L"'}", saveAs),
              R"({"code":0,"message":"ok"})");
    if (page.empty()) {
      dialog->EndDialog(IDOK);
      return;
    }
    dialog->LoadUrl(page.c_str());
    ASSERT_TRUE(WaitLoaded(page));
    ForgetNotes();
    ASSERT_TRUE(testenv::ReleasePackage());
  }

  // A download that fails at once; its callback must be the only one since the notes were last
  // forgotten. The service runs its tasks in turn: the ones before it have ended by then.
  void ExpectOnlyTheNextCallback(const std::wstring& saveAs, const char* otherwise) {
    EXPECT_EQ(Download(L"{type: 'QQGame', action: 'download', url: '" + Files("no-such-setup.exe") + L"'}", saveAs),
              R"({"code":0,"message":"ok"})");
    const std::vector<Json::Value> statuses = Notes("status", 60000);
    ASSERT_EQ(statuses.size(), 1u) << otherwise;
    EXPECT_EQ(statuses[0]["said"]["code"].asInt(), 4);
  }

  std::wstring hallDir;
  size_t callsBefore = 0;
  SOUI::SAutoRefPtr<ZentariBrowserDialog> dialog;
  int asked = 0;
};

TEST_F(GameHallTest, TheHallIsDownloadedInstalledForItsUserAndStartedFromThePage) {
  SetRegistry(L"HallDirectory", hallDir);
  Installers(L"hall", L"0");
  const std::wstring setup = dir + L"\\hall-setup.exe";
  Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'check_installed'}"), R"({"code":-1,"message":"未安装QQ游戏大厅"})");

    std::wstring proposed;
    EXPECT_EQ(Download(L"{type: 'QQGame', action: 'download', url: '" + Files("qqgame-setup.exe?from=page") + L"'}",
                       setup, &proposed),
              R"({"code":0,"message":"ok"})");
    EXPECT_EQ(proposed, L"qqgame-setup.exe") << "the proposed name has no query";
    const Json::Value status = Note("status", 60000);
    EXPECT_EQ(status["code"].asInt(), 0) << status.toStyledString();
    EXPECT_EQ(status["data"].asString(), "QQ游戏大厅安装成功");
    EXPECT_TRUE(Recorded("IZentariNetworkService.DownloadFile " + testenv::ServerUrl("/files/qqgame-setup.exe?from=page") +
                         " " + testenv::Utf8(setup)))
        << "the hall's address is fetched with its query";
    EXPECT_EQ(Started(setup), Quoted(setup) + " MainStartCID:1080001457 SubStartCID:1080");
    EXPECT_TRUE(scratch::Exists(hallDir + L"QQGame.exe"));
    EXPECT_EQ(Flag(L"QQGameDownload", L"1080"), "1");
    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'check_installed'}"), R"({"code":0,"message":"ok"})");

    // Another user has a flag of their own.
    SetUser(2);
    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'check_installed'}"), R"({"code":-1,"message":"未安装QQ游戏大厅"})");
    SetUser(1080);
    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'check_installed'}"), R"({"code":0,"message":"ok"})");

    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'started'}"), R"({"code":0,"message":"ok"})");
    EXPECT_TRUE(kittest::PumpUntil([&] { return !Started(hallDir + L"QQGame.exe").empty(); }, 20000));
    const std::string hall = Started(hallDir + L"QQGame.exe");
    EXPECT_NE(hall.find("QQGame.exe"), std::string::npos) << hall;
    EXPECT_TRUE(hall.ends_with(" /START /CID MAIN_ID:1080001457 SUB_ID:1080")) << hall;

    // Once the hall is gone from where the registry says, a start fails and forgets the install.
    RemoveRegistry(L"HallDirectory");
    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'started'}"),
              R"({"code":1,"message":"未检测到电脑有QQ游戏，请下载安装后重试"})");
    EXPECT_EQ(Flag(L"QQGameDownload", L"1080"), "0");
    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'check_installed'}"), R"({"code":-1,"message":"未安装QQ游戏大厅"})");
    dialog->EndDialog(IDOK);
  });
}

TEST_F(GameHallTest, DownloadsThatDoNotBringTheHallCallBackWithTheirCodeAndSetNoFlag) {
  SetRegistry(L"HallDirectory", hallDir);
  struct Case {
    const char* what;
    const char* file;       // on the loopback server
    std::wstring saveAs;    // in the test's folder
    const wchar_t* install;  // what the stand-in installer does
    const wchar_t* exitCode;
    int code;
    const char* data;
    bool started;  // the installer ran
  } cases[] = {
      {"missing on the server", "no-such-setup.exe", L"missing.exe", L"hall", L"0", 4, "QQ游戏大厅下载失败", false},
      {"unsigned", "qqgame-setup-unsigned.exe", L"unsigned.exe", L"hall", L"0", 2, "QQ游戏大厅安装失败", false},
      {"changed after signing", "qqgame-setup-changed.exe", L"changed.exe", L"hall", L"0", 2, "QQ游戏大厅安装失败",
       false},
      {"ends without installing", "qqgame-setup.exe", L"fails.exe", L"", L"3", 2, "QQ游戏大厅安装失败", true},
      // The download takes an ANSI path: Thai has no place in code page 1252.
      {"saved under a name the code page cannot carry", "qqgame-setup.exe", L"\u0E01.exe", L"hall", L"0", 4,
       "QQ游戏大厅下载失败", false},
  };
  ASSERT_EQ(GetACP(), 1252u);
  Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Installers(c.install, c.exitCode);
      ForgetNotes();
      const std::wstring path = dir + L"\\" + c.saveAs;
      EXPECT_EQ(Download(L"{type: 'QQGame', action: 'download', url: '" + Files(c.file) + L"'}", path),
                R"({"code":0,"message":"ok"})");
      const Json::Value status = Note("status", 60000);
      EXPECT_EQ(status["code"].asInt(), c.code) << status.toStyledString();
      EXPECT_EQ(status["data"].asString(), c.data);
      EXPECT_EQ(!Started(path).empty(), c.started) << Started(path);
      EXPECT_FALSE(scratch::Exists(hallDir + L"QQGame.exe"));
      EXPECT_EQ(Flag(L"QQGameDownload", L"1080"), "(none)");
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir) / L"\u0E01.exe"));

    // No path chosen: nothing is fetched.
    const size_t calls = StandinCalls().size();
    SaveDialogAnswer cancel(dialog->m_hWnd, L"");
    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'download', url: '" + Files("qqgame-setup.exe") + L"'}"),
              R"({"code":3,"message":"已取消下载"})");
    EXPECT_TRUE(cancel.shown);
    EXPECT_EQ(StandinCalls().size(), calls) << "the network service was asked";
    // An address that is not https is refused before anything is asked.
    EXPECT_EQ(Ask(L"{type: 'QQGame', action: 'download', url: 'http://localhost:8080/files/qqgame-setup.exe'}"),
              R"({"code":4,"message":"QQ游戏大厅下载失败"})");
    dialog->EndDialog(IDOK);
  });
}

TEST_F(GameHallTest, AnAppIsDownloadedInstalledAndStartedThroughTheLauncher) {
  SetUser(77001);
  const std::wstring launcherDir = dir + L"\\launcher";
  CreateDirectoryW(launcherDir.c_str(), nullptr);
  const std::wstring launcher = StandIn(launcherDir + L"\\QQGameLauncher.exe");
  SetRegistry(L"QQGameLauncher", launcher);
  Installers(L"", L"5");  // an app's installer is not asked whether it installed
  const std::wstring setup = dir + L"\\app-setup.exe";
  const std::wstring app = L"{type: 'QQGameApps', packkey: 123, packname: 'Demo', channelid: '77', ";
  Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
    EXPECT_EQ(Ask(app + L"action: 'check_installed'}"), R"({"id":123,"code":-1,"message":"未安装Demo"})");

    std::wstring proposed;
    EXPECT_EQ(Download(app + L"action: 'download', url: '" + Files("qqgame-setup.exe?channel=77") + L"'}", setup,
                       &proposed),
              R"({"id":123,"code":0,"message":"ok"})");
    EXPECT_EQ(proposed, L"qqgame-setup.exe");
    const Json::Value status = Note("apps-status", 60000);
    EXPECT_EQ(status["id"].asInt(), 123) << status.toStyledString();
    EXPECT_EQ(status["code"].asInt(), 0);
    EXPECT_EQ(status["data"].asString(), "Demo安装成功");
    EXPECT_TRUE(Recorded("IZentariNetworkService.DownloadFile " + testenv::ServerUrl("/files/qqgame-setup.exe") + " " +
                         testenv::Utf8(setup)))
        << "an app's address is fetched without its query";
    EXPECT_EQ(Started(setup), Quoted(setup) + " /MainStartCID=77 /SubStartCID=77001");
    EXPECT_EQ(Flag(L"QQGameApps_123_Download", L"77001"), "1");
    EXPECT_EQ(Ask(app + L"action: 'check_installed'}"), R"({"id":123,"code":0,"message":"ok"})");

    EXPECT_EQ(Ask(app + L"action: 'started'}"), R"({"id":123,"code":0,"message":"ok"})");
    EXPECT_TRUE(kittest::PumpUntil([&] { return !Started(launcher).empty(); }, 20000));
    EXPECT_TRUE(Started(launcher).ends_with(" AppID=123 ChannelID=77 MainStartCID=77 SubStartCID=77001"))
        << Started(launcher);

    // A key that is not a number is a string in the reply, and the page's name stays its text.
    EXPECT_EQ(Ask(L"{type: 'QQGameApps', action: 'check_installed', packkey: 'app_x', packname: 'De\"mo\\'s'}"),
              R"({"id":"app_x","code":-1,"message":"未安装De\"mo's"})");

    // Without the launcher a start fails and forgets that app's install alone.
    WriteHostConfigString(L"QQGameApps_456_Download", L"77001", L"1");
    WriteHostConfigString(L"QQGameDownload", L"77001", L"1");
    RemoveRegistry(L"QQGameLauncher");
    EXPECT_EQ(Ask(app + L"action: 'started'}"),
              R"({"id":123,"code":1,"message":"未检测到电脑有Demo，请下载安装后重试 "})");
    EXPECT_EQ(Flag(L"QQGameApps_123_Download", L"77001"), "0");
    EXPECT_EQ(Flag(L"QQGameApps_456_Download", L"77001"), "1");
    EXPECT_EQ(Flag(L"QQGameDownload", L"77001"), "1");
    dialog->EndDialog(IDOK);
  });
}

TEST_F(GameHallTest, AKeyOrChannelThatCouldBreakOutOfItsPlaceStartsAndWritesNothing) {
  const std::wstring launcherDir = dir + L"\\launcher";
  CreateDirectoryW(launcherDir.c_str(), nullptr);
  const std::wstring launcher = StandIn(launcherDir + L"\\QQGameLauncher.exe");
  SetRegistry(L"QQGameLauncher", launcher);
  const std::string configBefore = scratch::ReadFile(config);
  struct Case {
    const wchar_t* key;      // script text of the packkey
    const wchar_t* channel;  // and of the channelid
    const char* id;          // the id the page gets back
  } cases[] = {
      {L"'1 2'", L"'7'", "1 2"},
      {L"'1\"2'", L"'7'", "1\"2"},
      {L"'1\\r\\n[WebResource]\\r\\npath=EVIL\\r\\n[x'", L"'7'", "1\r\n[WebResource]\r\npath=EVIL\r\n[x"},
      {L"'1]'", L"'7'", "1]"},
      {L"'12'", L"'7 /S'", "12"},
      {L"'12'", L"''", "12"},
  };
  Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.id);
      ForgetNotes();
      const std::wstring app = std::wstring(L"{type: 'QQGameApps', packname: 'Demo', packkey: ") + c.key +
                               L", channelid: " + c.channel + L", ";
      Json::Value reply;
      ASSERT_TRUE(ParseBridgeJsonAnyRoot(Ask(app + L"action: 'check_installed'}"), reply));
      EXPECT_EQ(reply["code"].asInt(), -1);
      EXPECT_EQ(reply["id"].asString(), c.id);
      ASSERT_TRUE(ParseBridgeJsonAnyRoot(Ask(app + L"action: 'started'}"), reply));
      EXPECT_EQ(reply["code"].asInt(), 1);
      EXPECT_EQ(reply["message"].asString(), "未检测到电脑有Demo，请下载安装后重试 ");

      SaveDialogAnswer answer(dialog->m_hWnd, L"");
      ASSERT_TRUE(ParseBridgeJsonAnyRoot(
          Ask(app + L"action: 'download', url: '" + Files("qqgame-setup.exe") + L"'}"), reply));
      EXPECT_EQ(reply["code"].asInt(), 0);
      EXPECT_EQ(reply["id"].asString(), c.id);
      const Json::Value status = Note("apps-status");
      EXPECT_EQ(status["code"].asInt(), 2) << status.toStyledString();
      EXPECT_EQ(status["id"].asString(), c.id);
      EXPECT_EQ(status["data"].asString(), "Demo安装失败");
      EXPECT_FALSE(answer.shown) << "a save dialog was shown";
    }
    dialog->EndDialog(IDOK);
  });
  EXPECT_EQ(Started(launcher), "") << "the launcher was started";
  EXPECT_EQ(scratch::ReadFile(config), configBefore) << "the configuration file was written";
  EXPECT_EQ(ReadHostConfigString(L"WebResource", L"path", L""), L"");
  EXPECT_FALSE(Recorded("IZentariNetworkService.RunTask")) << "a download was handed over";
}

// A download's callback goes to the page that asked while the dialog shows a page of that origin:
// a later document of the origin gets it; a page of another origin, or a dialog that is gone, gets
// nothing. The network service runs its tasks in turn, so a later download's callback shows that an
// earlier one has ended.
TEST_F(GameHallTest, ACallbackReachesOnlyAPageOfTheOriginThatAsked) {
  const std::wstring again = PageAt("bridge.html?again=1");
  const std::wstring elsewhere = PageAt("bridge.html", "act.localhost");
  Installers(L"", L"0");
  Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));

    // Another document of the same origin.
    ASSERT_NO_FATAL_FAILURE(HeldDownloadThenGoTo(dir + L"\\one.exe", again));
    const Json::Value status = Note("status", 60000);
    EXPECT_EQ(status["code"].asInt(), 2) << status.toStyledString();
    EXPECT_EQ(testenv::Wide(status["href"].asString()), again);

    // A page of another origin.
    ASSERT_NO_FATAL_FAILURE(HeldDownloadThenGoTo(dir + L"\\two.exe", elsewhere));
    EXPECT_TRUE(kittest::PumpUntil([&] { return !Started(dir + L"\\two.exe").empty(); }, 60000));
    dialog->LoadUrl(again.c_str());
    ASSERT_TRUE(WaitLoaded(again));
    ExpectOnlyTheNextCallback(dir + L"\\three.exe", "the other origin's page was called back");

    // A dialog that is gone.
    ASSERT_NO_FATAL_FAILURE(HeldDownloadThenGoTo(dir + L"\\four.exe", L""));
  });
  ForgetNotes();
  ASSERT_TRUE(testenv::ReleasePackage());
  EXPECT_TRUE(kittest::PumpUntil([&] { return !Started(dir + L"\\four.exe").empty(); }, 60000));
  // A new dialog over the same page (its window may even have the handle of the one that is gone).
  dialog.Attach(new ZentariBrowserDialog());
  dialog->SetUrl(PageAt("bridge.html").c_str());
  Run(*dialog, [&] {
    ASSERT_TRUE(WaitLoaded(PageAt("bridge.html")));
    ExpectOnlyTheNextCallback(dir + L"\\five.exe", "a callback for the closed dialog reached a page");
    dialog->EndDialog(IDOK);
  });
}

}  // namespace
