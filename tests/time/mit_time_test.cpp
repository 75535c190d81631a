// CMitTime under several time zones of the C runtime (POSIX TZ forms, set with _putenv_s/_tzset).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "time/mit_time.h"

namespace {

struct Zone {
  const char* tz;
  // POSIX zones count hours west of Greenwich as positive. In EST5, 14:25:30 is 19:25:30 UTC, so 5
  // * 3600 = 18000 seconds are added; in CST-8 it is 06:25:30 UTC, so 28800 are taken off.
  int64_t localNoonOffset;  // seconds to add to the UTC reading of 2024-03-15 14:25:30
  const char* epochText;    // 1970-01-01 00:00:00 UTC in local time
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Zone.
// Failures then name the zone instead of dumping the bytes of the struct.
void PrintTo(const Zone& zone, std::ostream* os) { *os << zone.tz; }

class MitTimeInZone : public ::testing::TestWithParam<Zone> {
 protected:
  // The old TZ is copied into a string because the pointer from getenv may not outlive the
  // _putenv_s below. _tzset then makes the runtime take up the new zone.
  void SetUp() override {
    const char* old = std::getenv("TZ");
    hadTz_ = old != nullptr;
    if (old) oldTz_ = old;
    _putenv_s("TZ", GetParam().tz);
    _tzset();
  }
  void TearDown() override {
    // An empty text makes _putenv_s remove the variable, which restores the state of a run that
    // had no TZ.
    _putenv_s("TZ", hadTz_ ? oldTz_.c_str() : "");
    _tzset();
  }

 private:
  bool hadTz_ = false;
  std::string oldTz_;
};

constexpr int64_t kUtcReading = 1710512730;  // 2024-03-15 14:25:30 UTC

TEST_P(MitTimeInZone, FieldsGiveTheSameLocalTextsInEveryZone) {
  CMitTime t(2024, 3, 15, 14, 25, 30);
  EXPECT_EQ(kUtcReading + GetParam().localNoonOffset, t.GetTime());
  EXPECT_STREQ("2024-03-15 14:25:30", t.Format());
  EXPECT_STREQ("20240315_142530", t.FormatCompact());
  EXPECT_STREQ("20240315", t.FormatDate());
  EXPECT_EQ(2024, t.GetYear());
  EXPECT_EQ(3, t.GetMonth());
  EXPECT_EQ(15, t.GetDay());
  EXPECT_EQ(15, t.GetDayOfMonth());
  EXPECT_EQ(14, t.GetHour());
  EXPECT_EQ(25, t.GetMinute());
  EXPECT_EQ(30, t.GetSecond());
  // Days count from Sunday = 1.
  EXPECT_EQ(6, t.GetDayOfWeek());  // Friday
  // 31 + 29 + 15 = 75 in a leap year, with 1 January as day 1.
  EXPECT_EQ(75, t.GetDayOfYear());
}

TEST_P(MitTimeInZone, ParseReadsFieldsByPosition) {
  const CMitTime fields(2024, 3, 15, 14, 25, 30);
  CMitTime t(int64_t{5});
  t.Parse("2024-03-15 14:25:30");
  EXPECT_EQ(fields, t);
  // Any character may stand between the fields, and what follows the 19th is ignored.
  t.Parse("2024/03/15T14:25:30 and more");
  EXPECT_EQ(fields, t);
  t.Parse("2023-13-01 00:00:00");  // month 13: January of the next year
  EXPECT_EQ(CMitTime(2024, 1, 1, 0, 0, 0), t);
  t.Parse("2024-xx-15 14:25:30");  // not a number: 0, normalised
  // Month 0 is the December before, so both sides are 2023-12-15 14:25:30.
  EXPECT_EQ(CMitTime(2024, 0, 15, 14, 25, 30), t);
  t.Parse("2024-03-15 14:25:3");  // 18 characters
  EXPECT_EQ(0, t.GetTime());
  // The failed parse above already left 0; starting from 7 shows that a null pointer resets the
  // time as well.
  t = int64_t{7};
  t.Parse(nullptr);
  EXPECT_EQ(0, t.GetTime());
}

TEST_P(MitTimeInZone, ShortTextGivesTheEpochInLocalTime) {
  CMitTime t(int64_t{123});
  t.Parse("too short");
  EXPECT_EQ(0, t.GetTime());
  // A failed parse gives time 0, not the empty value -1, so it prints as a real date: 08:00:00 on
  // 1 January 1970 in CST-8.
  EXPECT_STREQ(GetParam().epochText, t.Format());
}

INSTANTIATE_TEST_SUITE_P(Zones, MitTimeInZone,
                         ::testing::Values(Zone{"UTC0", 0, "1970-01-01 00:00:00"},
                                           Zone{"EST5", 5 * 3600, "1969-12-31 19:00:00"},
                                           Zone{"CST-8", -8 * 3600, "1970-01-01 08:00:00"},
                                           // 15 March 2024 is in daylight time, 1 January 1970 is not
                                           Zone{"EST5EDT", 4 * 3600, "1969-12-31 19:00:00"}),
                         [](const auto& info) {
                           // googletest accepts letters, digits and underscores in these names, so
                           // "CST-8" becomes "CST_8". The names must also differ from each other
                           // after the replacement.
                           std::string name = info.param.tz;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(MitTime, EmptyValueHasConstantTextsAndZeroFields) {
  CMitTime t(2024, 3, 15, 14, 25, 30);
  t.SetEmpty();
  EXPECT_EQ(-1, t.GetTime());
  EXPECT_STREQ("0000-00-00 00:00:00", t.Format());
  // The date part of the empty texts has six zeros, not the eight digits of a real date: 13
  // characters here against 15 in "20240315_142530".
  EXPECT_STREQ("000000_000000", t.FormatCompact());
  EXPECT_STREQ("000000", t.FormatDate());
  for (int field : {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetDayOfMonth(), t.GetHour(), t.GetMinute(),
                    t.GetSecond(), t.GetDayOfWeek(), t.GetDayOfYear()}) {
    EXPECT_EQ(0, field);
  }
  CMitTime before1970(int64_t{-100000});  // no local calendar form in this runtime
  EXPECT_STREQ("0000-00-00 00:00:00", before1970.Format());
  EXPECT_EQ(0, before1970.GetYear());
  EXPECT_EQ(-1, CMitTime(0, 0, 0, 0, 0, 0).GetTime());  // year 1900: no time
}

TEST(MitTime, ArithmeticAndSignedComparison) {
  CMitTime empty(CMitTime::kEmpty);
  // Empty is plain -1 to the arithmetic: adding 1 gives 0, the epoch, and the result is no longer
  // empty.
  EXPECT_EQ(0, (empty + 1).GetTime());
  CMitTime t(int64_t{1000});
  EXPECT_EQ(1001, (t + 1).GetTime());
  EXPECT_EQ(999, (t - 1).GetTime());
  EXPECT_EQ(2000, (t + t).GetTime());
  EXPECT_EQ(0, (t - t).GetTime());
  t += 10;
  t -= CMitTime(int64_t{5});
  EXPECT_EQ(1005, t.GetTime());
  t -= 5;
  t += CMitTime(int64_t{1});
  EXPECT_EQ(1001, t.GetTime());
  // Compared as unsigned numbers, -2 would be larger than 0.
  EXPECT_TRUE(CMitTime(int64_t{-2}) < CMitTime(int64_t{0}));
  EXPECT_TRUE(t + 1 > t);
  EXPECT_TRUE(t >= t);
  EXPECT_TRUE(t <= t);
  EXPECT_TRUE(t != t + 1);
  // The clock is read before the default constructor takes the current time, so the constructed
  // value cannot be the smaller one unless the clock is set back in between.
  const int64_t before = _time64(nullptr);
  EXPECT_GE(CMitTime().GetTime(), before);
}

}  // namespace
