// The local time text of the installer's events in several zones.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cstdlib>

#include "analytics/local_time.h"

namespace {

// Sets the runtime's zone for the test and puts the earlier one back afterwards.
class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    saved_ = old ? old : "";
  }
  void TearDown() override { Use(saved_); }
  static void Use(const std::string& zone) {
    _putenv(("TZ=" + zone).c_str());  // "TZ=" removes it
    _tzset();
  }

  std::string saved_;
};

TEST_F(ZoneTest, OffsetFollowsTheZoneAndItsSummerTime) {
  struct Case {
    const char* zone;
    time_t t;
    const char* text;
  };
  const time_t winter = 1797246960;  // 2026-12-14 11:16:00 UTC
  const time_t summer = 1784000000;  // 2026-07-14 03:33:20 UTC
  const Case cases[] = {
      {"CST-8", winter, "2026-12-14T19:16:00+08:00"},
      {"EST5", winter, "2026-12-14T06:16:00-05:00"},
      {"UTC0", winter, "2026-12-14T11:16:00+00:00"},
      {"IST-5:30", winter, "2026-12-14T16:46:00+05:30"},
      {"NST3:30", winter, "2026-12-14T07:46:00-03:30"},
      {"EST5EDT", winter, "2026-12-14T06:16:00-05:00"},
  };
  for (const auto& c : cases) {
    Use(c.zone);
    const std::string text = FormatLocalTime(c.t);
    EXPECT_EQ(text, c.text) << c.zone;
    EXPECT_EQ(text.size(), 25u) << c.zone;
  }

  // Summer time: the offset moves with the wall-clock time. Whether this runtime applies it depends
  // on its per-year cache of summer-time dates, which an earlier conversion in another zone of the
  // same process can leave behind; the text must agree with the runtime's own conversion.
  Use("EST5EDT");
  __time64_t when = summer;
  struct tm local {};
  ASSERT_EQ(_localtime64_s(&local, &when), 0);
  EXPECT_EQ(FormatLocalTime(summer), local.tm_isdst > 0 ? "2026-07-13T23:33:20-04:00" : "2026-07-13T22:33:20-05:00");
}

TEST_F(ZoneTest, ATimeWithoutLocalTimeGivesNothing) {
  Use("UTC0");
  EXPECT_EQ(FormatLocalTime(static_cast<time_t>(-1)), "");
  EXPECT_EQ(FormatLocalTime(static_cast<time_t>(1) << 50), "");
}

}  // namespace
