// The typed property set and its JSON text, the one-shot fillers, and the event text.
#include <gtest/gtest.h>

#include <memory>

#include "analytics/event_json.h"
#include "analytics/properties.h"
#include "analytics/properties_callback.h"
#include "text_only_properties.h"

namespace {

// The keys are set out of order, yet the text lists them sorted, because Json::Value keeps its
// members ordered by key. An empty list comes out as null, not as [ ], so a reader of the text
// cannot tell it from a value that is null.
TEST(DefaultProperties, EachSetterStoresItsTypeAndReplacesTheKey) {
  DefaultProperties p;
  p.SetInt("k", 1);
  p.SetDouble("d", 0.5);
  // Five billion does not fit in 32 bits (the largest int is 2147483647), so the whole number in
  // the text shows that the value never passes through an int.
  p.SetInt64("big", 5'000'000'000LL);
  p.SetString("s", "text");
  p.SetStdString("u", "\xe9\xb9\xac\xe7\x81\xaf");  // 鹬灯
  p.SetBool("b", true);
  p.SetList("l", {3, -1, 2});
  p.SetList("empty", {});
  EXPECT_EQ(p.ToJsonText(),
            "{\n"
            "   \"b\" : true,\n"
            "   \"big\" : 5000000000,\n"
            "   \"d\" : 0.5,\n"
            "   \"empty\" : null,\n"
            "   \"k\" : 1,\n"
            "   \"l\" : [ 3, -1, 2 ],\n"
            "   \"s\" : \"text\",\n"
            "   \"u\" : \"\\u9e6c\\u706f\"\n"
            "}\n");
  // Replacing works across types: k held the number 1 and l an array, and neither leaves a trace
  // in the new value.
  p.SetStdString("k", "now a text");
  p.SetInt("l", 7);
  EXPECT_EQ(p.Value()["k"].asString(), "now a text");
  EXPECT_EQ(p.Value()["l"].asInt(), 7);
}

TEST(DefaultProperties, ANeverWrittenSetIsNull) {
  DefaultProperties p;
  EXPECT_EQ(p.ToJsonText(), "null\n");
}

// The key already holds a value when the null arrives, so the last check shows that the exception
// leaves the stored value as it was.
TEST(DefaultProperties, ANullTextIsRefusedAndChangesNothing) {
  DefaultProperties p;
  p.SetString("s", "kept");
  try {
    p.SetString("s", nullptr);
    // FAIL returns from the test, so the check after the try block runs only when the exception
    // was caught.
    FAIL() << "no exception";
  } catch (const Json::LogicError& e) {
    EXPECT_STREQ(e.what(), "Null Value Passed to Value Constructor");
  }
  EXPECT_EQ(p.Value()["s"].asString(), "kept");
}

// A property set of the factory's kind that counts its destruction.
struct CountedDefault : DefaultProperties {
  // The counter is held by reference and is written in the destructor, so it must outlive the set.
  explicit CountedDefault(int& gone) : gone_(gone) {}
  ~CountedDefault() override { ++gone_; }
  int& gone_;
};

TEST(DefaultProperties, FactoryPairReleasesOnlyItsOwnKind) {
  PropertiesBase* made = CreateProperties();
  ASSERT_NE(dynamic_cast<DefaultProperties*>(made), nullptr);
  ReleaseProperties(made);  // a leak or a double delete shows under a heap checker
  ReleaseProperties(nullptr);

  int ownGone = 0;
  // A class derived from DefaultProperties counts as the factory's kind, so this set is deleted
  // through ReleaseProperties and the counter goes from 0 to 1.
  ReleaseProperties(new CountedDefault(ownGone));
  EXPECT_EQ(ownGone, 1);
  int otherGone = 0;
  auto* other = new TextOnlyProperties("null\n", &otherGone);
  ReleaseProperties(other);
  EXPECT_EQ(otherGone, 0) << "a set of another kind is not the factory's to delete";
  // The set was refused above and still belongs to the test. Deleting it raises otherGone to 1,
  // which is why the expectation of 0 has to come first.
  delete other;
}

// A filler's function is destroyed with the filler: a token captured by it shows when that happens.
TEST(PropertiesCallback, FillsOnceAndDeletesItself) {
  auto token = std::make_shared<int>(0);
  properties_callback* fill = MakePropertiesCallback([token](PropertiesBase* set) { set->SetInt("n", 42); });
  // One reference is the local token and the other is the copy captured in the filler; temporary
  // copies made while building it are gone by now.
  EXPECT_EQ(token.use_count(), 2);
  DefaultProperties set;
  // Fill deletes the filler, so the pointer dangles from here on and must not be used or deleted
  // again.
  fill->Fill(&set);
  EXPECT_EQ(set.Value()["n"].asInt(), 42);
  EXPECT_EQ(token.use_count(), 1);
}

TEST(PropertiesCallback, AnEmptyFunctionCallsNothingAndStillDeletesItself) {
  properties_callback* fill = MakePropertiesCallback(nullptr);
  DefaultProperties set;
  fill->Fill(&set);  // a leak or a double delete shows under a heap checker; a call would crash
  EXPECT_EQ(set.ToJsonText(), "null\n");
}

// The exception has to reach the caller and the filler must still be destroyed on the way out; the
// count falling back to 1 shows that the captured token went with it.
TEST(PropertiesCallback, AThrowingFunctionStillEndsTheFiller) {
  auto token = std::make_shared<int>(0);
  properties_callback* fill = MakePropertiesCallback([token](PropertiesBase*) { throw 1; });
  DefaultProperties set;
  EXPECT_THROW(fill->Fill(&set), int);
  EXPECT_EQ(token.use_count(), 1);
}

TEST(EventToJsonText, CompactSortedEscapedAndSevenDigits) {
  struct Case {
    const char* name;
    Json::Value event;
    const char* text;
  };
  Json::Value keys;
  // The names are chosen to tell byte order from alphabetical order: Z is 0x5A, the underscore
  // 0x5F and a 0x61, so Z comes first and _x precedes a.
  keys["x_event_id"] = "e";
  keys["_x"] = "f";
  keys["Z"] = 1;
  keys["a"] = 2;
  // An integer is written in full, here with nine digits; the limit of seven applies to reals
  // only.
  keys["track_id"] = 123456789;
  Json::Value numbers;
  // Seven significant digits turn this into 3.141593. The real 2.0 further down keeps its decimal
  // point, so it stays distinct from an integer.
  numbers["pi"] = 3.14159265358979;
  numbers["tenth"] = 0.1;
  numbers["two"] = 2.0;
  numbers["big"] = Json::Int64(5'000'000'000LL);
  numbers["neg"] = -7;
  Json::Value texts;
  texts["cn"] = "\xe9\xb9\xac\xe7\x81\xaf";  // 鹬灯
  texts["quote"] = "a\"b\\c\n";
  // The surrogates follow from 0x1F600 - 0x10000 = 0xF600: the upper ten bits, 0x3D, give d83d and
  // the lower ten, 0x200, give de00.
  texts["emoji"] = "\xf0\x9f\x98\x80";  // U+1F600: a surrogate pair
  Json::Value nested;
  nested["list"].append(1);
  nested["list"].append(2);
  nested["none"] = Json::Value();
  const Case cases[] = {
      {"key order is byte order", keys, R"({"Z":1,"_x":"f","a":2,"track_id":123456789,"x_event_id":"e"})"},
      {"numbers", numbers, R"({"big":5000000000,"neg":-7,"pi":3.141593,"tenth":0.1,"two":2.0})"},
      {"texts", texts, R"({"cn":"\u9e6c\u706f","emoji":"\ud83d\ude00","quote":"a\"b\\c\n"})"},
      {"nested", nested, R"({"list":[1,2],"none":null})"},
  };
  for (const auto& c : cases) {
    // The leading 1 and 2 of the item do not appear in the expected text: only the event itself is
    // written.
    EXPECT_EQ(EventToJsonText(AnalyticsQueueItem{1, 2, c.event}), c.text) << c.name;
  }
}

}  // namespace
