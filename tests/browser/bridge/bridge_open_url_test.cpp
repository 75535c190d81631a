// OpenUrl without a window: what goes to the URL manager, the close before it, and the answer. The
// inner dialog's task through the kit is in bridge_host_test.cpp.
#include <gtest/gtest.h>

#include "bridge_test_host.h"
#include "test_bridge.h"

namespace {

using Calls = std::vector<std::wstring>;

// The type is compared without regard to case and has to be a text: ["inner"] is an array, so that
// address goes outside. An outside address must start with its web scheme, upper case allowed; one
// leading space is enough to keep it in. A missing, empty or non-text url gives code 1, whereas an
// address that is merely not opened gives 0.
TEST(BridgeOpenUrl, HandsWebAddressesOutsideAndInnerOnesToTheManager) {
  struct Case {
    std::wstring param;
    std::wstring answer;
    // In the order made: for an inner address HandleUrl has to come before TranslateUrl.
    Calls calls;
  };
  const std::wstring url = L"https://a.test/p?q=1";
  const Case cases[] = {
      {L"{\"url\":\"https://a.test/p?q=1\"}", kDoneAnswer, {L"OpenExternal " + url}},
      {L"{\"url\":\"HTTP://a.test/\",\"type\":\"outer\"}", kDoneAnswer, {L"OpenExternal HTTP://a.test/"}},
      {L"{\"url\":\"https://a.test/p?q=1\",\"type\":[\"inner\"]}", kDoneAnswer, {L"OpenExternal " + url}},
      {L"{\"url\":\"https://a.test/p?q=1\",\"type\":\"inner\"}", kDoneAnswer, {L"HandleUrl " + url, L"TranslateUrl " + url}},
      {L"{\"url\":\"https://a.test/p?q=1\",\"type\":\"Inner\"}", kDoneAnswer, {L"HandleUrl " + url, L"TranslateUrl " + url}},
      {L"{\"url\":\"https://a.test/p?q=1\",\"type\":\"INNER\"}", kDoneAnswer, {L"HandleUrl " + url, L"TranslateUrl " + url}},
      // Only web addresses leave the program; the page still hears code 0.
      {L"{\"url\":\"file:///C:/windows/system32/calc.exe\"}", kDoneAnswer, {}},
      {L"{\"url\":\"C:\\\\windows\\\\notepad.exe\"}", kDoneAnswer, {}},
      {L"{\"url\":\"ms-settings:\"}", kDoneAnswer, {}},
      {L"{\"url\":\" https://a.test/\"}", kDoneAnswer, {}},
      {L"{\"url\":\"\"}", kFailedAnswer, {}},
      {L"{\"url\":5}", kFailedAnswer, {}},
      {L"{\"url\":[\"https://a.test/\"]}", kFailedAnswer, {}},
      {L"{\"type\":\"inner\"}", kFailedAnswer, {}},
      {L"[{\"url\":\"https://a.test/\"}]", kFailedAnswer, {}},
      {L"\"https://a.test/\"", kFailedAnswer, {}},
      {L"not JSON", kFailedAnswer, {}},
      {L"", kFailedAnswer, {}},
  };
  for (const Case& c : cases) {
    BridgeTestHost host;
    // Gives the inner rows a text to receive, so that the comparison of texts freed and handed out
    // has something to count.
    host.services.urls.translation = L"https://inner.test/";
    TestBridge bridge;
    EXPECT_EQ(bridge.OnOpenUrl(c.param), c.answer) << c.param;
    EXPECT_EQ(host.services.urls.calls, c.calls) << c.param;
    EXPECT_EQ(host.services.urls.textsFreed, host.services.urls.textsHandedOut) << c.param;
  }
}

// The value is read as an integer and must then equal 1: 1.9 is cut to 1 and closes, -0.5 is cut
// to 0 and does not, true counts as 1. 4294967297 is 2 to the power 32 plus 1; a read that wrapped
// to 32 bits would see 1 and close.
TEST(BridgeOpenUrl, ClosesFirstOnlyWhenCloseReadsAsOne) {
  struct Case {
    // Raw JSON, pasted into the parameter as it stands, so the row with inner quotes is a text and
    // not a number.
    const wchar_t* close;
    bool closes;
  };
  const Case cases[] = {{L"1", true},      {L"true", true},  {L"1.9", true},    {L"-0.5", false},
                        {L"0", false},     {L"2", false},    {L"false", false}, {L"null", false},
                        {L"\"1\"", false}, {L"[1]", false},  {L"{}", false},    {L"4294967297", false}};
  for (const Case& c : cases) {
    BridgeTestHost host;
    TestBridge bridge;
    // The close is logged into the manager's own list of calls, which puts both kinds of step in
    // one sequence and lets the comparison check their order.
    bridge.closeLog = &host.services.urls.calls;
    const std::wstring param = std::wstring(L"{\"url\":\"https://a.test/\",\"close\":") + c.close + L"}";
    EXPECT_EQ(bridge.OnOpenUrl(param), kDoneAnswer) << c.close;
    const Calls expected = c.closes ? Calls{L"BrowserWindowClose ", L"OpenExternal https://a.test/"}
                                    : Calls{L"OpenExternal https://a.test/"};
    EXPECT_EQ(host.services.urls.calls, expected) << c.close;
  }
}

// Code 0 says that the parameter held an address, not that something opened: with no manager to
// take it, the command still answers as usual.
TEST(BridgeOpenUrl, AnswersZeroWithoutAManagerOrAHost) {
  {
    BridgeTestHost host;
    host.services.offerUrls = false;
    TestBridge bridge;
    EXPECT_EQ(bridge.OnOpenUrl(L"{\"url\":\"https://a.test/\"}"), kDoneAnswer);
    EXPECT_EQ(bridge.OnOpenUrl(L"{\"url\":\"https://a.test/\",\"type\":\"inner\"}"), kDoneAnswer);
    EXPECT_TRUE(host.services.urls.calls.empty());
  }
  // The host ended with the block above, so this bridge has none; the close asked for here must
  // not depend on one either.
  TestBridge bridge;
  EXPECT_EQ(bridge.OnOpenUrl(L"{\"url\":\"https://a.test/\",\"close\":1}"), kDoneAnswer);
}

}  // namespace
