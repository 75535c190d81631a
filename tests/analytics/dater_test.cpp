// The data stage: merge of the session and common sets into an event, and the cookie id.
#include <gtest/gtest.h>

#include <regex>

#include "analytics/cookie_id.h"
#include "analytics/dater.h"
#include "text_only_properties.h"

namespace {

// Feeds property sets to a dater, merges them into an event and checks the event's JSON. The
// results fix the precedence: the event's own value gives way to the session set, that one to the
// common set, and the dater's cookie id replaces one the event brought along. The sets have to be
// given before MergeInto, which works from the copies the dater holds.
TEST(DefaultDater, MergesEachMemberWithTheSetterOfItsType) {
  struct Case {
    const char* name;
    std::function<void(DefaultProperties&)> set;
    Json::Value expected;
  };
  Json::Value listed;
  listed.append(4);
  listed.append(5);
  // A whole number becomes an integer only when it fits: 2.0 arrives as 2, while 1e300 has no
  // fraction either but lies beyond 64 bits and stays real. 5,000,000,000 is past the 32-bit
  // range, so a merge through int would spoil it.
  const Case cases[] = {
      {"true becomes 1", [](auto& s) { s.SetBool("v", true); }, Json::Value(1)},
      {"false becomes 0", [](auto& s) { s.SetBool("v", false); }, Json::Value(0)},
      {"2.0 becomes the integer 2", [](auto& s) { s.SetDouble("v", 2.0); }, Json::Value(2)},
      {"2.5 stays real", [](auto& s) { s.SetDouble("v", 2.5); }, Json::Value(2.5)},
      {"64-bit integer", [](auto& s) { s.SetInt64("v", 5'000'000'000LL); }, Json::Value(Json::Int64(5'000'000'000LL))},
      {"1e300 stays real", [](auto& s) { s.SetDouble("v", 1e300); }, Json::Value(1e300)},
      {"text", [](auto& s) { s.SetStdString("v", "t"); }, Json::Value("t")},
      {"list", [](auto& s) { s.SetList("v", {4, 5}); }, listed},
  };
  for (const auto& c : cases) {
    DefaultDater dater;
    DefaultProperties common;
    c.set(common);
    dater.SetCommonProperties(&common);
    DefaultProperties event;
    dater.MergeInto(&event);
    const Json::Value& got = event.Value()["v"];
    EXPECT_EQ(got, c.expected) << c.name;
    // Json::Value already counts 2 and 2.0 as unequal; comparing the types as well makes a failure
    // show which kind arrived.
    EXPECT_EQ(got.type(), c.expected.type()) << c.name;
  }
}

TEST(DefaultDater, CommonWinsOverSessionAndBothOverTheEvent) {
  DefaultDater dater;
  DefaultProperties common;
  common.SetStdString("both", "common");
  common.SetInt("c", 1);
  DefaultProperties session;
  session.SetStdString("both", "session");
  session.SetStdString("eventkey", "session");
  session.SetInt("s", 2);
  session.SetList("emptylist", {});  // null: skipped
  dater.SetCommonProperties(&common);
  dater.SetSessionProperties(&session);

  DefaultProperties event;
  event.SetStdString("both", "event");
  event.SetStdString("eventkey", "event");
  event.SetStdString("own", "event");
  event.SetStdString("cookie_id", "forged");
  dater.MergeInto(&event);
  const Json::Value& v = event.Value();
  EXPECT_EQ(v["both"].asString(), "common");
  EXPECT_EQ(v["eventkey"].asString(), "session");
  EXPECT_EQ(v["own"].asString(), "event");
  EXPECT_EQ(v["c"].asInt(), 1);
  EXPECT_EQ(v["s"].asInt(), 2);
  // Reading a missing member of a const value gives null too, so only isMember can tell a skipped
  // null from a stored one.
  EXPECT_FALSE(v.isMember("emptylist"));
  EXPECT_EQ(v["cookie_id"].asString(), dater.CookieId());
  EXPECT_EQ(v.size(), 6u);
}

TEST(DefaultDater, SetsAreCopiedWhenGivenAndNullIsIgnored) {
  DefaultDater dater;
  DefaultProperties common;
  common.SetInt("n", 1);
  dater.SetCommonProperties(&common);
  common.SetInt("n", 2);  // later changes of the caller's set do not reach the stage
  dater.SetCommonProperties(nullptr);
  dater.SetSessionProperties(nullptr);
  DefaultProperties event;
  dater.MergeInto(&event);
  dater.MergeInto(nullptr);
  // A 2 here would mean the caller's set was still being read, and a 0, which a missing member
  // gives, that the null call had cleared the set.
  EXPECT_EQ(event.Value()["n"].asInt(), 1);
}

TEST(DefaultDater, AnotherKindOfSetIsReadThroughItsText) {
  DefaultDater dater;
  TextOnlyProperties other(R"({"k":"v","n":3})");
  dater.SetSessionProperties(&other);
  // One unreadable set must not cost the other: k and n from the session set still arrive.
  TextOnlyProperties broken("{not json");
  dater.SetCommonProperties(&broken);  // does not parse: the common set stays empty
  DefaultProperties event;
  dater.MergeInto(&event);
  EXPECT_EQ(event.Value()["k"].asString(), "v");
  EXPECT_EQ(event.Value()["n"].asInt(), 3);
  EXPECT_EQ(event.Value().size(), 3u);  // k, n, cookie_id
}

TEST(DefaultDater, AnEmptyEventGetsOnlyTheCookieId) {
  DefaultDater dater;
  DefaultProperties event;
  dater.MergeInto(&event);
  EXPECT_EQ(event.Value().getMemberNames(), std::vector<std::string>{"cookie_id"});
}

TEST(CookieId, GuidTextWithoutBracesFreshForEachDater) {
  // 32 upper-case hex digits (8+4+4+4+12) and four hyphens make the 36 characters.
  const std::regex form("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
  const std::string id = MakeCookieId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_TRUE(std::regex_match(id, form)) << id;
  DefaultDater a, b;
  EXPECT_TRUE(std::regex_match(a.CookieId(), form)) << a.CookieId();
  EXPECT_NE(a.CookieId(), b.CookieId());
}

}  // namespace
