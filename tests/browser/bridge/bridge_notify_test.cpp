// UserLogin and RewardPaymentSuccess against a host that handles each notification at once: the
// login record's fields, its completion freeing it whether run or cancelled, the reward's number.
#include <gtest/gtest.h>

#include "bridge_test_host.h"
#include "test_bridge.h"

namespace {

// Calls the command handlers directly and reads what they posted from a host that deals with each
// notice during the call, so nothing has to be pumped. The host is not passed to the bridge: one
// that exists when the command runs is found, and without one the command still answers. For a
// login the answer depends on whether the parameter is an object, while the notice is posted
// either way. The login record belongs to its completion, which frees it once; the reward carries
// a plain number and has no completion.
TEST(BridgeUserLogin, PostsTheRecordFromTheParameter) {
  struct Case {
    std::wstring param;
    std::wstring answer;
    int loginFrom, loginPage, loginMode;
    std::wstring bindCode;
  };
  const std::wstring a300(300, L'a');
  // The bind code is cut to 259 units. 258 letters and a surrogate pair make 260, so the whole
  // pair goes and 258 remain; with one letter less the sum is 259 and the pair stays.
  const std::wstring a258(258, L'a');
  // A number counts when its value is a whole one that fits 32 bits: 2.0 is taken as 2, while 2.5
  // and 4294967296, which is 2 to the power 32, leave the default.
  const Case cases[] = {
      {L"{\"login_from\":2,\"login_page\":3,\"login_mode\":4,\"bind_code\":\"xY-7\"}", kDoneAnswer, 2, 3, 4, L"xY-7"},
      {L"{}", kDoneAnswer, 0, 1, 31, L""},
      {L"{\"login_from\":-6,\"login_page\":2.0,\"bind_code\":\"\\u7ed1\\u5b9a\"}", kDoneAnswer, -6, 2, 31, L"\x7ED1\x5B9A"},
      // Wrong types and numbers that are no 32-bit integers keep the defaults.
      {L"{\"login_from\":\"2\",\"login_page\":2.5,\"login_mode\":null,\"bind_code\":7}", kDoneAnswer, 0, 1, 31, L""},
      {L"{\"login_from\":4294967296,\"login_page\":false,\"login_mode\":[5],\"bind_code\":[\"x\"]}", kDoneAnswer, 0, 1, 31,
       L""},
      {L"{\"bind_code\":\"" + a300 + L"\"}", kDoneAnswer, 0, 1, 31, a300.substr(0, 259)},
      // A cut never parts a surrogate pair.
      {L"{\"bind_code\":\"" + a258 + L"\\ud83d\\ude00\"}", kDoneAnswer, 0, 1, 31, a258},
      {L"{\"bind_code\":\"" + a258.substr(1) + L"\\ud83d\\ude00\"}", kDoneAnswer, 0, 1, 31,
       a258.substr(1) + L"\xD83D\xDE00"},
      // Not an object: still posted, from 9, code 1.
      {L"not JSON", kFailedAnswer, 9, 1, 31, L""},
      {L"[{\"login_from\":2}]", kFailedAnswer, 9, 1, 31, L""},
      {L"", kFailedAnswer, 9, 1, 31, L""},
  };
  for (const Case& c : cases) {
    BridgeTestHost host;
    TestBridge bridge;
    EXPECT_EQ(bridge.OnUserLogin(c.param), c.answer) << c.param;
    ASSERT_EQ(host.notices.size(), 1u) << c.param;
    // The fields are read from the notice, because by now the record itself has been freed by its
    // completion.
    const BridgeTestHost::Notice& n = host.notices[0];
    EXPECT_EQ(n.kind, 3u);
    EXPECT_EQ(n.id, 0x4002u);
    EXPECT_TRUE(n.hadCompletion);
    EXPECT_EQ(n.login.login_from, c.loginFrom) << c.param;
    EXPECT_EQ(n.login.login_page, c.loginPage) << c.param;
    EXPECT_EQ(n.login.login_mode, c.loginMode) << c.param;
    EXPECT_EQ(std::wstring(n.login.bind_code), c.bindCode) << c.param;
    // These fields have no source in the parameter, whatever the row.
    EXPECT_EQ(n.login.base + n.login.second + n.login.third + n.login.last, 0);
    EXPECT_EQ(host.loginRecord->Frees(), 1) << "the completion freed the record";
  }
}

// The host here cancels the completion where it would otherwise run it. Both ends must free the
// record, and just once, or a login that is not delivered would leak.
TEST(BridgeUserLogin, ACancelledCompletionFreesTheRecordToo) {
  BridgeTestHost host;
  host.cancelCompletions = true;
  TestBridge bridge;
  EXPECT_EQ(bridge.OnUserLogin(L"{\"login_from\":1}"), kDoneAnswer);
  ASSERT_EQ(host.notices.size(), 1u);
  EXPECT_EQ(host.loginRecord->Frees(), 1);
}

// The answer follows from the parameter alone, 0 for an object and 1 for anything else, so the
// page can't tell from it that nobody was notified.
TEST(BridgeUserLogin, AnswersWithoutAHost) {
  TestBridge bridge;
  EXPECT_EQ(bridge.OnUserLogin(L"{\"login_from\":1}"), kDoneAnswer);
  EXPECT_EQ(bridge.OnUserLogin(L"x"), kFailedAnswer);
}

// Unlike a login, this command answers 0 even for text that is no JSON, and the number it posts
// does not come from the page.
TEST(BridgeRewardPayment, PostsTheNumberTwoWithoutACompletionWhateverThePage) {
  for (const std::wstring param : {L"{}", L"not JSON", L""}) {
    BridgeTestHost host;
    TestBridge bridge;
    EXPECT_EQ(bridge.OnRewardPaymentSuccess(param), kDoneAnswer);
    ASSERT_EQ(host.notices.size(), 1u);
    // Each round has its own host, so index 0 is this round's notice.
    EXPECT_EQ(host.notices[0].kind, 58u);
    EXPECT_EQ(host.notices[0].id, 0x407Eu);
    EXPECT_EQ(host.notices[0].parameter, 2);
    EXPECT_FALSE(host.notices[0].hadCompletion);
  }
  TestBridge bridge;
  EXPECT_EQ(bridge.OnRewardPaymentSuccess(L"{}"), kDoneAnswer) << "without a host";
}

// These six commands take any text, even none, and leave no trace in the host.
TEST(BridgePlainCommands, AnswerZeroAndIgnoreTheirParameter) {
  BridgeTestHost host;
  TestBridge bridge;
  for (const std::wstring param : {L"{\"a\":1}", L"not JSON", L""}) {
    EXPECT_EQ(bridge.OnBrowserWindowClose(param), kDoneAnswer);
    EXPECT_EQ(bridge.OnBrowserWindowHide(param), kDoneAnswer);
    EXPECT_EQ(bridge.OnBrowserWindowClick(param), kDoneAnswer);
    EXPECT_EQ(bridge.OnBrowserWindowInit(param), kDoneAnswer);
    EXPECT_EQ(bridge.OnThirdPartyLogin(param), kDoneAnswer);
    EXPECT_EQ(bridge.OnDownloadEvent(param), kDoneAnswer);
  }
  // Checked once after all the rounds: none of the commands posted a notice or turned to the URL
  // manager.
  EXPECT_TRUE(host.notices.empty());
  EXPECT_TRUE(host.services.urls.calls.empty());
}

}  // namespace
