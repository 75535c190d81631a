// RequestParam's bits against the real shared-data store and the test services, and GetClientInfo.
#include <gtest/gtest.h>

#include <cstdint>

#include "bridge_test_host.h"
#include "test_bridge.h"

namespace {

// Checks the message that RequestParam puts together from bits: 1 adds the URL manager's pairs, 2
// the user's values, 4 the statistics numbers and 8 the authority's answer. The fixture fills a
// host with values at the edge of their types, and the tests compare whole answers, in which the
// members are sorted by name and the numbers are written as texts. The line break that ends these
// messages is part of what is expected. GetClientInfo is tested last, with a host of its own for
// each row.
std::wstring Answer(const std::wstring& message) { return L"{\"code\":0,\"message\":" + message + L"}"; }

class BridgeRequestParam : public ::testing::Test {
 protected:
  void SetUp() override {
    // The two texts are joined with nothing between them, giving a=1&b&c=2=3. The piece b has no
    // equals sign and is dropped; c is split at its first one and keeps 2=3.
    host.services.urls.params = {{2, L"a=1&b"}, {3, L"&c=2=3"}};
    // Comes out as netbar_type 1: the answer tells zero from other numbers and does not pass the
    // number on.
    host.services.authority.answer = 5;
    const wchar_t name[] = L"\x5F20\x4E09";  // with its terminator
    host.SetSharedData(L"UserName", name, sizeof name);
    // The largest 64-bit value; read as signed it would come out as -1.
    const uint64_t id = UINT64_MAX;
    host.SetSharedData(L"UserId", &id, sizeof id);
    // Negative, because the account type is read as signed, while the game id below, with all its
    // bits set, is written as 4294967295.
    const int32_t type = -2;
    host.SetSharedData(L"UserAccountType", &type, sizeof type);
    const uint32_t game = 0xFFFFFFFF;
    host.SetSharedData(L"ChooseGameID", &game, sizeof game);
  }
  BridgeTestHost host;
  TestBridge bridge;
};

const std::wstring kUrlPairs = L"\"a\":\"1\",\"c\":\"2=3\"";
// Kept apart from kUserIds because netbar_type and the stat members sort between login_id and
// user_id when all the bits are set.
const std::wstring kLogin = L"\"login_id\":\"\\u5f20\\u4e09\"";
const std::wstring kUserIds = L"\"user_id\":\"18446744073709551615\",\"user_type\":\"-2\"";
const std::wstring kUser = kLogin + L"," + kUserIds;
const std::wstring kStat = L"\"stat_game\":\"4294967295\",\"stat_tool\":\"0\"";
const std::wstring kNetbar = L"\"netbar_type\":\"1\"";

// The type is read as an integer: 6.9 is cut to 6, which is 2 + 4, while false and null read as 0,
// choose nothing and give null. 4294967298 is 2 to the power 32 plus 2; it does not fit, so it
// counts as absent and is not wrapped to 2.
TEST_F(BridgeRequestParam, TheRequestTypeChoosesTheBits) {
  struct Case {
    std::wstring param;
    std::wstring message;
  };
  const std::wstring bit1 = L"{" + kUrlPairs + L"}\n";
  const Case cases[] = {
      {L"{}", bit1},
      {L"{\"request_type\":1}", bit1},
      {L"{\"request_type\":2}", L"{" + kUser + L"}\n"},
      {L"{\"request_type\":4}", L"{" + kStat + L"}\n"},
      {L"{\"request_type\":8}", L"{" + kNetbar + L"}\n"},
      {L"{\"request_type\":15}",
       L"{" + kUrlPairs + L"," + kLogin + L"," + kNetbar + L"," + kStat + L"," + kUserIds + L"}\n"},
      {L"{\"request_type\":0}", L"null\n"},
      {L"{\"request_type\":16}", L"null\n"},
      {L"{\"request_type\":false}", L"null\n"},
      {L"{\"request_type\":null}", L"null\n"},
      {L"{\"request_type\":true}", bit1},
      {L"{\"request_type\":6.9}", L"{" + kLogin + L"," + kStat + L"," + kUserIds + L"}\n"},
      // Counted as absent: 1.
      {L"{\"request_type\":\"2\"}", bit1},
      {L"{\"request_type\":[2]}", bit1},
      {L"{\"request_type\":{}}", bit1},
      {L"{\"request_type\":4294967298}", bit1},
      {L"[{\"request_type\":2}]", bit1},
      {L"not JSON", bit1},
      {L"", bit1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bridge.OnRequestParam(c.param), Answer(c.message)) << c.param;
  }
  // Two questions, each with the number 1, for the rows 8 and 15: the authority is asked when bit
  // 8 is set and not otherwise.
  EXPECT_EQ(host.services.authority.asked, std::vector<int>(2, 1));
}

// No separator is added between the two texts, so a=1 and c=2 make one pair whose value is 1c=2. A
// repeated name keeps its last value, an empty piece is skipped, an empty name is kept, and
// percent signs and plus signs stay undecoded.
TEST_F(BridgeRequestParam, UrlPairsAreSplitAsGiven) {
  struct Case {
    std::wstring kind2, kind3;
    std::wstring message;
  };
  const Case cases[] = {
      {L"a=1", L"c=2", L"{\"a\":\"1c=2\"}\n"},
      {L"x=1&x=2&=e&&y=", L"", L"{\"\":\"e\",\"x\":\"2\",\"y\":\"\"}\n"},
      {L"n=%41+b%26", L"", L"{\"n\":\"%41+b%26\"}\n"},
      {L"", L"\x540D=\x503C", L"{\"\\u540d\":\"\\u503c\"}\n"},
      {L"", L"", L"null\n"},
  };
  for (const Case& c : cases) {
    host.services.urls.params = {{2, c.kind2}, {3, c.kind3}};
    EXPECT_EQ(bridge.OnRequestParam(L"{}"), Answer(c.message)) << c.kind2 << L" + " << c.kind3;
  }
}

// The reported length is an upper limit and the end of the text another; the shorter one counts.
// For the seven characters of a=12345, a report of 5 cuts the value to 123, and a report of 11
// adds nothing after the 5.
TEST_F(BridgeRequestParam, AManagerMisreportingItsLengthGivesNoMoreThanItSaid) {
  host.services.urls.params = {{2, L"a=12345"}, {3, L""}};
  host.services.urls.lengthOffset = -2;  // says 5: "a=123"
  EXPECT_EQ(bridge.OnRequestParam(L"{}"), Answer(L"{\"a\":\"123\"}\n"));
  host.services.urls.lengthOffset = 4;  // says more than it writes
  EXPECT_EQ(bridge.OnRequestParam(L"{}"), Answer(L"{\"a\":\"12345\"}\n"));
  host.services.urls.params = {};
  // With an empty text this reports -1, which must be taken as no text and not as a huge unsigned
  // size.
  host.services.urls.lengthOffset = -1;  // a negative length
  EXPECT_EQ(bridge.OnRequestParam(L"{}"), Answer(L"null\n"));
}

TEST_F(BridgeRequestParam, MissingValuesAndServicesGiveEmptyTextsAndZeros) {
  BridgeTestHost bare;  // now the process's host: no shared values
  bare.services.offerUrls = bare.services.offerAuthority = false;
  // A missing manager adds no members at all, while the other bits still write theirs, with an
  // empty text or a 0.
  EXPECT_EQ(bridge.OnRequestParam(L"{\"request_type\":15}"),
            Answer(L"{\"login_id\":\"\",\"netbar_type\":\"0\",\"stat_game\":\"0\",\"stat_tool\":\"0\",\"user_id\":\"0\","
                   L"\"user_type\":\"0\"}\n"));
  bare.services.offerAuthority = true;
  EXPECT_EQ(bridge.OnRequestParam(L"{\"request_type\":8}"), Answer(L"{\"netbar_type\":\"0\"}\n")) << "it says 0";
  // A name stored without its terminator, a 4-byte id, an id too long to be one.
  bare.SetSharedData(L"UserName", L"ab", 4);
  const uint32_t shortId = 7;
  // Four bytes where the id may have eight: the shorter value is still read, as 7.
  bare.SetSharedData(L"UserId", &shortId, sizeof shortId);
  // Eight bytes where four are expected. The first byte is 1, so reading just the front of it
  // would give 1; the expected 0 shows that the value is refused whole.
  const unsigned char longType[8] = {1};
  bare.SetSharedData(L"UserAccountType", longType, sizeof longType);
  EXPECT_EQ(bridge.OnRequestParam(L"{\"request_type\":2}"),
            Answer(L"{\"login_id\":\"ab\",\"user_id\":\"7\",\"user_type\":\"0\"}\n"));
}

// The bridge's id is written as unsigned, so -1 becomes 4294967295, while the tool number keeps
// its sign. The shared id reads the same at first; the later pair, 12 against 3, shows which of
// the two is taken.
TEST_F(BridgeRequestParam, TheBridgesOwnGameIdComesBeforeTheSharedOne) {
  bridge.gameId_ = -1;
  bridge.statTool_ = -5;
  EXPECT_EQ(bridge.OnRequestParam(L"{\"request_type\":4}"),
            Answer(L"{\"stat_game\":\"4294967295\",\"stat_tool\":\"-5\"}\n"));
  bridge.gameId_ = 12;
  const uint32_t other = 3;
  host.SetSharedData(L"ChooseGameID", &other, sizeof other);
  EXPECT_EQ(bridge.OnRequestParam(L"{\"request_type\":4}"), Answer(L"{\"stat_game\":\"12\",\"stat_tool\":\"-5\"}\n"));
}

// The version is escaped like any JSON text, so quotes, backslashes and Chinese characters in it
// leave the answer valid. No version, or nobody to ask for one, gives an empty text with code 0.
TEST(BridgeClientInfo, AnswersTheVersionAsAJsonText) {
  struct Case {
    bool offered;
    std::optional<std::wstring> version;
    // Has the version fill the whole buffer; the answer then stops at 259 characters.
    bool fillWholeBuffer;
    std::wstring message;
  };
  const Case cases[] = {
      {true, L"3.2.1", false, L"{\"version\":\"3.2.1\"}"},
      {false, L"3.2.1", false, L"{\"version\":\"\"}"},
      {true, std::nullopt, false, L"{\"version\":\"\"}"},
      {true, L"a\"b\\c", false, L"{\"version\":\"a\\\"b\\\\c\"}"},
      {true, L"\x7248\x672C 2", false, L"{\"version\":\"\\u7248\\u672c 2\"}"},
      {true, L"9", true, L"{\"version\":\"" + std::wstring(259, L'9') + L"\"}"},
  };
  for (const Case& c : cases) {
    BridgeTestHost host;
    host.services.offerGames = c.offered;
    host.services.games.version = c.version;
    host.services.games.fillWholeBuffer = c.fillWholeBuffer;
    TestBridge bridge;
    // The parameter is no JSON in each row, and the answer does not suffer from it.
    EXPECT_EQ(bridge.OnGetClientInfo(L"not JSON"), L"{\"code\":0,\"message\":" + c.message + L"}");
  }
  TestBridge bridge;
  EXPECT_EQ(bridge.OnGetClientInfo(L""), L"{\"code\":0,\"message\":{\"version\":\"\"}}") << "without a host";
}

}  // namespace
