// The analytics facade: track ids, the hand-over to the sender, ownership of stage and sender, and
// the process-wide object.
#include <gtest/gtest.h>

#include <set>

#include "analytics/analytics.h"

namespace {

// The arguments of one Send call, copied so that they can be checked after the call.
struct SentEvent {
  int family;
  int channel;
  std::string event;
  Json::Value properties;
  int trackId;
};

// Records what it is given; counts its own destruction.
class RecordingSender : public SendBase {
 public:
  // sent and destroyed belong to the test and must outlive the sender, which merely refers to
  // them.
  explicit RecordingSender(std::vector<SentEvent>& sent, int* destroyed = nullptr)
      : SendBase(0), sent_(sent), destroyed_(destroyed) {}
  ~RecordingSender() override {
    if (destroyed_) ++*destroyed_;
  }
  bool Send(int family, int channel, std::string event, PropertiesBase* properties, int trackId) override {
    Json::Value copy;
    // The cast gives null both for null properties and for another class; copy then stays a null
    // JSON value.
    if (auto* p = dynamic_cast<DefaultProperties*>(properties)) copy = p->Value();
    sent_.push_back({family, channel, std::move(event), copy, trackId});
    return true;
  }

 private:
  std::vector<SentEvent>& sent_;
  int* destroyed_;
};

TEST(MakeTrackId, ThreeGroupsOfThreeDigits) {
  struct Case {
    uint32_t d, e, f;
    int id;
  };
  // Each input is expected modulo 900 plus 100, so every group lies between 100 and 999: 1799
  // leaves 899 and becomes 999, while 900, 1800 and 2700 leave 0 and become 100.
  const Case cases[] = {
      {0, 0, 0, 100100100},
      {900, 1800, 2700, 100100100},
      {899, 1799, 2699, 999999999},
      {1, 2, 3, 101102103},
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 895895895},  // 4294967295 mod 900 = 795
  };
  for (const auto& c : cases) EXPECT_EQ(MakeTrackId(c.d, c.e, c.f), c.id) << c.d << " " << c.e << " " << c.f;
}

TEST(Analytics, WithoutStageAndSenderTrackingSucceedsAndGoesNowhere) {
  Analytics analytics;
  EXPECT_TRUE(analytics.TrackEvent(1, 2, "nothing"));
  DefaultProperties p;
  EXPECT_TRUE(analytics.Track(1, 2, "nothing", &p));
  EXPECT_TRUE(analytics.Track(1, 2, "nothing", nullptr));
  EXPECT_EQ(p.ToJsonText(), "null\n");  // no stage: nothing merged
  EXPECT_TRUE(analytics.SetCommonProperties(&p));
  EXPECT_TRUE(analytics.SetSessionProperties(&p));
}

TEST(Analytics, TrackMergesTheStageAndHandsOverWithFreshTrackIds) {
  std::vector<SentEvent> sent;
  Analytics analytics;
  auto* dater = new DefaultDater();
  // The stage is handed over here; dater stays usable below as long as analytics holds it.
  ASSERT_TRUE(analytics.SetDater(dater));
  ASSERT_TRUE(analytics.SetSender(new RecordingSender(sent)));
  DefaultProperties common;
  common.SetStdString("version", "1.0");
  // Has to come before the first Track, whose record is expected to carry the version.
  analytics.SetCommonProperties(&common);

  DefaultProperties p;
  p.SetInt("n", 1);
  EXPECT_TRUE(analytics.Track(3, 1, "first", &p));
  EXPECT_TRUE(analytics.TrackEvent(4, 2, "second"));
  for (int i = 0; i < 50; ++i) analytics.TrackEvent(1, 2, "more");
  // Two named events and 50 more. A fatal check, because the lines below index into sent.
  ASSERT_EQ(sent.size(), 52u);
  EXPECT_EQ(sent[0].family, 3);
  EXPECT_EQ(sent[0].channel, 1);
  EXPECT_EQ(sent[0].event, "first");
  EXPECT_EQ(sent[0].properties["n"].asInt(), 1);
  EXPECT_EQ(sent[0].properties["version"].asString(), "1.0");
  EXPECT_EQ(sent[0].properties["cookie_id"].asString(), dater->CookieId());
  EXPECT_EQ(sent[1].event, "second");
  // TrackEvent passes no properties of its own, yet the stage's cookie id must arrive.
  EXPECT_EQ(sent[1].properties["cookie_id"].asString(), dater->CookieId());
  std::set<int> ids;
  for (const auto& s : sent) {
    EXPECT_GE(s.trackId, 100100100);
    EXPECT_LE(s.trackId, 999999999);
    // 101102103 falls apart into 101, 102 and 103. A group below 100 would mean that a leading
    // digit was lost.
    const int groups[] = {s.trackId / 1000000, s.trackId / 1000 % 1000, s.trackId % 1000};
    for (int g : groups) EXPECT_GE(g, 100) << s.trackId;
    ids.insert(s.trackId);
  }
  EXPECT_GT(ids.size(), 45u);  // random ids: a repeat among 52 is possible, many are not
}

TEST(Analytics, NullIsRefusedAndAReplacedStageOrSenderIsDeleted) {
  std::vector<SentEvent> sent;
  int destroyed = 0;
  {
    // The inner scope destroys analytics before the last check, so the second sender's end is
    // counted too.
    Analytics analytics;
    EXPECT_FALSE(analytics.SetDater(nullptr));
    EXPECT_FALSE(analytics.SetSender(nullptr));
    // The option is judged without a sender being set: 0 is refused, 1234 is taken.
    EXPECT_FALSE(analytics.SetSenderOption(0));
    EXPECT_TRUE(analytics.SetSenderOption(1234));
    auto* first = new RecordingSender(sent, &destroyed);
    ASSERT_TRUE(analytics.SetSender(first));
    // Deleting the old sender without comparing pointers would leave analytics with a dangling one
    // here.
    ASSERT_TRUE(analytics.SetSender(first));  // the same sender again stays
    EXPECT_EQ(destroyed, 0);
    ASSERT_TRUE(analytics.SetSender(new RecordingSender(sent, &destroyed)));
    EXPECT_EQ(destroyed, 1);
    analytics.TrackEvent(1, 2, "to the second");
    // Both senders write to the same list, so one entry shows that the event was delivered once,
    // not twice.
    EXPECT_EQ(sent.size(), 1u);
  }
  EXPECT_EQ(destroyed, 2);
}

// An analytics object of another kind.
class OtherAnalytics : public AnalyticsBase {
 public:
  // Every method refuses. The class serves to give ReleaseAnalytics an object that is not an
  // Analytics.
  bool SetDater(DataBase*) override { return false; }
  bool SetSender(SendBase*) override { return false; }
  bool SetSenderOption(uintptr_t) override { return false; }
  bool Init() override { return false; }
  bool SetCommonProperties(PropertiesBase*) override { return false; }
  bool SetSessionProperties(PropertiesBase*) override { return false; }
  bool Track(int, int, const std::string&, PropertiesBase*) override { return false; }
  bool TrackEvent(int, int, const std::string&) override { return false; }
};

// Each process-wide object gets a sender that counts its destruction: the object's going shows.
TEST(Analytics, ProcessWideObjectIsBuiltOnceAndReleased) {
  // Declared before the senders are made, as the list and the counters are written through
  // references and pointers held by them.
  std::vector<SentEvent> sent;
  int firstGone = 0;
  Analytics* a = Analytics::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Analytics::Instance(), a);
  EXPECT_EQ(CreateAnalytics(), a);
  ASSERT_TRUE(a->SetSender(new RecordingSender(sent, &firstGone)));
  // Passing true releases the object and answers null; a must not be used from here on.
  EXPECT_EQ(Analytics::Instance(true), nullptr);
  EXPECT_EQ(firstGone, 1);

  Analytics* b = Analytics::Instance();  // built anew: nothing of the first one is left
  ASSERT_NE(b, nullptr);
  // The address would prove nothing, since the allocator may hand out the same one again. The
  // missing sender shows that the object is new.
  EXPECT_EQ(b->Sender(), nullptr);
  int secondGone = 0;
  ASSERT_TRUE(b->SetSender(new RecordingSender(sent, &secondGone)));
  Analytics own;
  OtherAnalytics other;
  ReleaseAnalytics(nullptr);
  ReleaseAnalytics(&other);
  // Neither null nor an object of another class may release the process-wide one.
  EXPECT_EQ(secondGone, 0);
  // own lives on the stack and must not be deleted by this call; the count shows that the
  // process-wide object went instead.
  ReleaseAnalytics(&own);  // an Analytics of its own still stands for the process-wide one
  EXPECT_EQ(secondGone, 1);
  Analytics::ReleaseInstance();  // nothing left to release
  // A second release must neither delete again nor raise the count.
  EXPECT_EQ(secondGone, 1);
}

}  // namespace
