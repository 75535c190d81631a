// The reporter over an analytics object of the test's own: what Report tracks, and the property
// sets it forwards.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <regex>

#include "analytics/local_time.h"
#include "analytics/reporter.h"

namespace {

struct Tracked {
  int family;
  int channel;
  std::string event;
  Json::Value properties;
};

// Stands in for the real analytics object and keeps a copy of whatever the reporter hands over, so
// that the tests can look at it after the call. The static casts are unchecked: they hold only
// while the reporter passes DefaultProperties objects.
class RecordingAnalytics : public AnalyticsBase {
 public:
  bool SetDater(DataBase*) override { return false; }
  bool SetSender(SendBase*) override { return false; }
  bool SetSenderOption(uintptr_t) override { return false; }
  bool Init() override { return true; }
  bool SetCommonProperties(PropertiesBase* set) override {
    common = static_cast<DefaultProperties*>(set)->Value();
    return true;
  }
  bool SetSessionProperties(PropertiesBase* set) override {
    session = static_cast<DefaultProperties*>(set)->Value();
    return true;
  }
  bool Track(int family, int channel, const std::string& event, PropertiesBase* properties) override {
    // The JSON value is copied, so the record does not depend on how long the caller keeps its
    // property set.
    tracked.push_back({family, channel, event, static_cast<DefaultProperties*>(properties)->Value()});
    return trackResult;
  }
  bool TrackEvent(int, int, const std::string&) override { return true; }

  std::vector<Tracked> tracked;
  Json::Value common, session;
  // Lets a test choose what Track answers; the call is recorded either way.
  bool trackResult = true;
};

TEST(CReporterOverOwnAnalytics, ReportTracksAnEventTrackDatagramWithTheLocalTime) {
  RecordingAnalytics analytics;
  {
    CReporter reporter(&analytics);
    // The stamp counts whole seconds and the clock may tick during Report, so the time is taken
    // before and after, and the stamp may equal either one.
    const std::string before = FormatLocalTime(std::time(nullptr));
    EXPECT_TRUE(reporter.Report("tallisko_set_show"));
    const std::string after = FormatLocalTime(std::time(nullptr));
    analytics.trackResult = false;
    EXPECT_FALSE(reporter.Report("tallisko_un_cli"));  // the result is Track's
    // Both calls are recorded, the refused one too. The assertion also guards the indexing below.
    ASSERT_EQ(analytics.tracked.size(), 2u);
    const Tracked& t = analytics.tracked[0];
    EXPECT_EQ(t.family, 1);
    EXPECT_EQ(t.channel, 2);
    EXPECT_EQ(t.event, "tallisko_set_show");
    EXPECT_EQ(t.properties.getMemberNames(), std::vector<std::string>{"local_time"});
    const std::string stamp = t.properties["local_time"].asString();
    EXPECT_TRUE(stamp == before || stamp == after) << stamp;
    // The comparison above uses the same formatter as the expected value and would miss a wrong
    // format; the pattern checks the shape on its own, including an offset such as +08:00.
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)"))) << stamp;
  }
}

TEST(CReporterOverOwnAnalytics, PropertySetsAreFilledAndForwarded) {
  RecordingAnalytics analytics;
  CReporter reporter(&analytics);
  // The filler deletes itself once it has run, so the test keeps no pointer to it and has nothing
  // to release.
  EXPECT_TRUE(reporter.SetCommonProperties(MakePropertiesCallback([](PropertiesBase* s) { s->SetInt("c", 1); })));
  EXPECT_TRUE(reporter.SetSessionProperties(MakePropertiesCallback([](PropertiesBase* s) { s->SetBool("s", true); })));
  EXPECT_EQ(analytics.common["c"].asInt(), 1);
  EXPECT_TRUE(analytics.session["s"].asBool());
  EXPECT_TRUE(reporter.SetCommonProperties(nullptr));  // an empty set replaces the earlier one
  EXPECT_TRUE(analytics.common.isNull());
}

TEST(CReporterOverOwnAnalytics, WithoutAnalyticsNothingIsSentAndFillersStillEnd) {
  CReporter reporter(nullptr);
  EXPECT_FALSE(reporter.Report("tallisko_set_cli"));
  auto token = std::make_shared<int>(0);
  EXPECT_FALSE(reporter.SetCommonProperties(MakePropertiesCallback([token](PropertiesBase*) {})));
  EXPECT_FALSE(reporter.SetSessionProperties(MakePropertiesCallback([token](PropertiesBase*) {})));
  // Each filler captured a copy of the token, so a count of 1 shows that both were destroyed
  // although there was no analytics object to take their sets.
  EXPECT_EQ(token.use_count(), 1);
}

// Counts its own destruction.
class CountingSender : public SendBase {
 public:
  explicit CountingSender(int& destroyed) : SendBase(0), destroyed_(destroyed) {}
  ~CountingSender() override { ++destroyed_; }
  // Accepts every event without passing it on, so nothing leaves the process through this sender.
  bool Send(int, int, std::string, PropertiesBase*, int) override { return true; }

 private:
  int& destroyed_;
};

// A reporter over an Analytics object of the caller's own leaves the process-wide one alone.
TEST(CReporterOverOwnAnalytics, GoingLeavesTheProcessWideObjectAlone) {
  Analytics* processWide = Analytics::Instance();
  int destroyed = 0;
  // The process-wide object takes over the sender: its destruction is what the counter reports
  // after ReleaseInstance.
  processWide->SetSender(new CountingSender(destroyed));
  {
    Analytics own;
    // Declared after the object it uses, so the reporter is destroyed first, while that object
    // still exists.
    CReporter reporter(&own);
    EXPECT_TRUE(reporter.Report("tallisko_set_show"));
  }
  ASSERT_EQ(destroyed, 0);
  EXPECT_EQ(Analytics::Instance(), processWide);
  // Releasing here also keeps the sender from outliving the local counter it refers to.
  Analytics::ReleaseInstance();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
