// ReportAnalytics: the event name, and the properties the real filler sets when the host fills a
// property set; SetPropertyFromJson's choice of setter.
#include <gtest/gtest.h>

#include "analytics/properties.h"
#include "bridge_test_host.h"
#include "browser/bridge/analytics_properties.h"
#include "browser/bridge/bridge_json.h"
#include "test_bridge.h"

namespace {

// A text that does not parse fails only an expectation, so the calling case still runs on with
// whatever value is left.
Json::Value Parse(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(ParseBridgeJsonAnyRoot(text, value)) << text;
  return value;
}

TEST(BridgeAnalytics, SetsAPropertyByTheJsonType) {
  struct Case {
    std::string value;
    // The last three table rows and the array without whole numbers set nothing, so the set stays
    // null instead of becoming an object.
    std::string stored;  // the set's JSON afterwards; "null": nothing set
    Json::ValueType type;
  };
  // Whole numbers stay integers as far as 64 signed bits reach: -9007199254740993 keeps its last
  // digit, which a double would lose, while 18446744073709551615 is above 9223372036854775807 and
  // becomes a double. An array keeps only its numbers of whole value that fit 32 bits: 3.0 goes in
  // as 3, while "2", 3.5, true and 4294967296 are dropped.
  const Case cases[] = {
      {"3", "{\"p\":3}", Json::intValue},
      {"-9007199254740993", "{\"p\":-9007199254740993}", Json::intValue},
      {"9223372036854775807", "{\"p\":9223372036854775807}", Json::intValue},
      {"18446744073709551615", "{\"p\":1.8446744073709552e+19}", Json::realValue},
      {"2.5", "{\"p\":2.5}", Json::realValue},
      {"2.0", "{\"p\":2.0}", Json::realValue},
      {"\"t\\u00e9\"", "{\"p\":\"t\\u00e9\"}", Json::stringValue},
      {"false", "{\"p\":false}", Json::booleanValue},
      {"[1, \"2\", 3.0, 3.5, true, -4, 4294967296]", "{\"p\":[1,3,-4]}", Json::arrayValue},
      {"[\"a\", 1.5, null]", "null", Json::nullValue},
      {"[]", "null", Json::nullValue},
      {"null", "null", Json::nullValue},
      {"{\"a\":1}", "null", Json::nullValue},
  };
  for (const Case& c : cases) {
    // A fresh set for each case, so that a value left by the case before cannot hide one that sets
    // nothing.
    DefaultProperties set;
    SetPropertyFromJson("p", Parse(c.value), &set);
    EXPECT_EQ(CompactJson(set.Value(), false), c.stored) << c.value;
    // A set that stayed null has no "p" to look up. The type is compared as well because signed
    // and unsigned integers print the same digits.
    if (set.Value().isObject()) {
      EXPECT_EQ(set.Value()["p"].type(), c.type) << c.value;
    }
  }
}

TEST(BridgeAnalytics, ReportsTheEventWithThePageKeysAndTheErrorTrack) {
  BridgeTestHost host;
  TestBridge bridge;
  // The example: x_page as an integer, a as a boolean, x_event_id no property.
  EXPECT_EQ(bridge.OnReportAnalytics(L"{\"x_event_id\":\"e\",\"x_page\":3,\"error_track\":{\"a\":true}}"), kDoneAnswer);
  // Every page key, error_track's members over them, other keys dropped.
  EXPECT_EQ(bridge.OnReportAnalytics(
                L"{\"x_event_id\":\"\x6D3B\x52A8\",\"x_action\":\"go\",\"x_content\":1.5,\"x_feature\":[1,2],"
                L"\"x_source\":null,\"x_page\":{\"n\":1},\"other\":5,"
                L"\"error_track\":{\"x_action\":\"over\",\"code\":-2,\"big\":18446744073709551615}}"),
            kDoneAnswer);
  // An error_track that is not an object adds nothing, but the event is still reported.
  EXPECT_EQ(bridge.OnReportAnalytics(L"{\"x_event_id\":\"e2\",\"error_track\":[1]}"), kDoneAnswer);
  ASSERT_EQ(host.events.size(), 3u);
  EXPECT_EQ(host.events[0].name, "e");
  EXPECT_EQ(CompactJson(host.events[0].properties, false), "{\"a\":true,\"x_page\":3}");
  EXPECT_EQ(host.events[0].properties["x_page"].type(), Json::intValue);
  EXPECT_EQ(host.events[1].name, "\xE6\xB4\xBB\xE5\x8A\xA8") << "the name goes as UTF-8";
  // x_action was "go" until error_track's "over" replaced it; the null x_source and the object
  // x_page set nothing. Members print in key order, not in the order they were set.
  EXPECT_EQ(CompactJson(host.events[1].properties, false),
            "{\"big\":1.8446744073709552e+19,\"code\":-2,\"x_action\":\"over\",\"x_content\":1.5,\"x_feature\":[1,2]}");
  EXPECT_TRUE(host.events[2].properties.isNull());
}

TEST(BridgeAnalytics, RefusesAParameterWithoutAnEventName) {
  BridgeTestHost host;
  TestBridge bridge;
  // The name must be a non-empty string in an object at the root; an array around a valid object
  // is refused too.
  for (const std::wstring param : {L"{}", L"{\"x_event_id\":\"\"}", L"{\"x_event_id\":5}", L"{\"x_event_id\":[\"e\"]}",
                                   L"{\"x_event_id\":null}", L"[{\"x_event_id\":\"e\"}]", L"not JSON", L""}) {
    EXPECT_EQ(bridge.OnReportAnalytics(param), kFailedAnswer) << param;
  }
  EXPECT_TRUE(host.events.empty());
}

}  // namespace
