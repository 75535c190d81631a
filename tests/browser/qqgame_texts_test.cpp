// What the game-hall handlers answer pages and hand to the programs they start, case by case: the
// replies and page callbacks of the edge cases (each reply is JSON whatever the page sent), the
// arguments of the hall, the launcher and the installers, the app keys that may enter them, and the
// replies that need neither a window nor a host.
#include <gtest/gtest.h>

#include <json/json.h>

#include <cstdint>
#include <string>

#include "browser/bridge/bridge_json.h"
#include "browser/qqgame/qqgame_apps_download_handler.h"
#include "browser/qqgame/qqgame_download_handler.h"
#include "browser/qqgame/qqgame_texts.h"

namespace {

using namespace qqgame;

TEST(QQGameTexts, RepliesAndCallbacksOfTheEdgeCases) {
  struct Case {
    std::wstring text;
    std::wstring expected;
  } cases[] = {
      {HallReply(-1, kHallNotInstalled), LR"({"code":-1,"message":"未安装QQ游戏大厅"})"},
      {HallReply(0, kOk), LR"({"code":0,"message":"ok"})"},
      {HallReply(3, kCancelled), LR"({"code":3,"message":"已取消下载"})"},
      {HallReply(4, kHallNoNetworkService), LR"({"code":4,"message":"QQ游戏大厅下载失败，无法获取网络服务"})"},
      {HallReply(1, kHallNotFound), LR"({"code":1,"message":"未检测到电脑有QQ游戏，请下载安装后重试"})"},
      {HallCallback(0, kHallInstalled), L"window.ZTStore.getDownloadStatus({code:0,data:'QQ游戏大厅安装成功'})"},
      {HallCallback(2, kHallNotInstalledByInstaller),
       L"window.ZTStore.getDownloadStatus({code:2,data:'QQ游戏大厅安装失败'})"},
      {HallCallback(4, kHallDownloadFailed), L"window.ZTStore.getDownloadStatus({code:4,data:'QQ游戏大厅下载失败'})"},
      // An app's key: a plain decimal number stays bare; anything else is a string.
      {AppReply(L"123", -1, std::wstring(kAppNotInstalled) + L"Demo"), LR"({"id":123,"code":-1,"message":"未安装Demo"})"},
      {AppReply(L"0", 0, kOk), LR"({"id":0,"code":0,"message":"ok"})"},
      {AppReply(L"app_x", 0, kOk), LR"({"id":"app_x","code":0,"message":"ok"})"},
      {AppReply(L"007", 0, kOk), LR"({"id":"007","code":0,"message":"ok"})"},
      {AppReply(L"", 0, kOk), LR"({"id":"","code":0,"message":"ok"})"},
      {AppReply(L"1\"}, \"x\":{\"", 1, L"a\"b\\c\r\n"),
       LR"({"id":"1\"}, \"x\":{\"","code":1,"message":"a\"b\\c\u000d\u000a"})"},
      {AppReply(L"123", 1, std::wstring(kAppNotFoundBefore) + L"Demo" + kAppNotFoundAfter),
       LR"({"id":123,"code":1,"message":"未检测到电脑有Demo，请下载安装后重试 "})"},
      {AppCallback(L"123", 0, L"Demo" + std::wstring(kAppInstalled)),
       L"window.ZTStore.getAppsDownloadStatus({id:123,code:0,data:'Demo安装成功'})"},
      {AppCallback(L"app-x", 4, L"Demo" + std::wstring(kAppDownloadFailed)),
       L"window.ZTStore.getAppsDownloadStatus({id:'app-x',code:4,data:'Demo下载失败'})"},
      {AppCallback(L"1'});alert(1);//", 2, L"O'Neil</script>\r\n" + std::wstring(kAppNotInstalledByInstaller)),
       L"window.ZTStore.getAppsDownloadStatus({id:'1\\'});alert(1);//',code:2,"
       L"data:'O\\'Neil\\u003c/script\\u003e\\u000d\\u000a安装失败'})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
  // Whatever the page sent, the reply is one JSON object with the page's texts in it unchanged.
  Json::Value reply;
  ASSERT_TRUE(ParseBridgeJson(AppReply(L"1\"}, \"x\":{\"", 1, L"a\"b\\c\r\n"), reply));
  EXPECT_EQ(reply["id"].asString(), "1\"}, \"x\":{\"");
  EXPECT_EQ(reply["message"].asString(), "a\"b\\c\r\n");
  EXPECT_EQ(reply.size(), 3u);
}

TEST(QQGameTexts, ArgumentsOfTheHallTheLauncherAndTheInstallers) {
  const uint64_t biggest = UINT64_MAX;
  EXPECT_EQ(HallStartArguments(1080), L"/START /CID MAIN_ID:1080001457 SUB_ID:1080");
  EXPECT_EQ(HallStartArguments(0), L"/START /CID MAIN_ID:1080001457 SUB_ID:0");
  EXPECT_EQ(HallInstallerArguments(biggest), L"MainStartCID:1080001457 SubStartCID:18446744073709551615");
  EXPECT_EQ(AppLauncherArguments(L"123", L"77", 5), L"AppID=123 ChannelID=77 MainStartCID=77 SubStartCID=5");
  EXPECT_EQ(AppInstallerArguments(L"c-9", 5), L"/MainStartCID=c-9 /SubStartCID=5");
  EXPECT_EQ(UserIdText(biggest), L"18446744073709551615");
}

TEST(QQGameTexts, AppKeysAreShortRunsOfLettersDigitsUnderscoresAndHyphens) {
  struct Case {
    std::wstring key;
    bool allowed;
  } cases[] = {
      {L"123", true},
      {L"a_B-9", true},
      {std::wstring(64, L'k'), true},
      {std::wstring(65, L'k'), false},
      {L"", false},
      {L"1 2", false},
      {L"1\"2", false},
      {L"1\r\n[WebResource]\r\npath=x", false},
      {L"1]", false},
      {L"1/2", false},
      {L"\u4E2D", false},
      {L"\uFF11", false},  // a fullwidth digit
  };
  for (const Case& c : cases) EXPECT_EQ(IsAppKey(c.key), c.allowed) << testing::PrintToString(c.key);
}

// Without a host there is no user, no configuration and no network service; without a page the
// handlers answer all the same.
TEST(QQGameHandlers, RepliesThatNeedNoWindow) {
  QQGameDownloadHandler hall;
  QQGameAppsDownloadHandler apps;
  EXPECT_EQ(hall.GetName(), L"QQGame");
  EXPECT_EQ(apps.GetName(), L"QQGameApps");
  struct Case {
    CustomBrowserEvtHandler* handler;
    const char* request;
    std::wstring reply;
  } cases[] = {
      {&hall, R"({"action":"Download","url":"https://localhost:8443/x.exe"})", LR"({"code":0,"message":"ok"})"},
      {&hall, R"({"action":"check_installed"})", LR"({"code":-1,"message":"未安装QQ游戏大厅"})"},
      {&hall, R"({"action":["download"]})", LR"({"code":0,"message":"ok"})"},
      {&hall, R"({})", LR"({"code":0,"message":"ok"})"},
      {&hall, R"({"action":"download","url":"http://localhost:8080/setup.exe"})",
       LR"({"code":4,"message":"QQ游戏大厅下载失败"})"},
      {&hall, R"({"action":"download"})", LR"({"code":4,"message":"QQ游戏大厅下载失败"})"},
      {&apps, R"({"action":"check_installed","packkey":123,"packname":"Demo"})",
       LR"({"id":123,"code":-1,"message":"未安装Demo"})"},
      {&apps, R"({"action":"started","packkey":"1 2","packname":"Demo","channelid":"7"})",
       LR"({"id":"1 2","code":1,"message":"未检测到电脑有Demo，请下载安装后重试 "})"},
      {&apps, R"({"action":"started","packkey":"12","packname":"Demo"})",
       LR"({"id":12,"code":1,"message":"未检测到电脑有Demo，请下载安装后重试 "})"},
      {&apps, R"({"action":"download","packkey":"12","packname":"De\"mo","channelid":"7","url":"ftp://x/a.exe"})",
       LR"({"id":12,"code":4,"message":"De\"mo下载失败"})"},
      // A key that cannot be installed under: the page hears it through its callback.
      {&apps, R"({"action":"download","packkey":"1]","packname":"Demo","channelid":"7","url":"https://x/a.exe"})",
       LR"({"id":"1]","code":0,"message":"ok"})"},
      {&apps, R"({"action":"Started","packkey":true})", LR"({"id":"true","code":0,"message":"ok"})"},
  };
  for (const Case& c : cases) {
    Json::Value request, reply;
    ASSERT_TRUE(ParseBridgeJsonAnyRoot(c.request, request)) << c.request;
    EXPECT_EQ(c.handler->Handle(request), c.reply) << c.request;
    EXPECT_TRUE(ParseBridgeJson(c.reply, reply)) << "not JSON: " << c.request;
  }
}

}  // namespace
