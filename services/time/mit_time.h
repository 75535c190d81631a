// CMitTime: a point in time as signed 64-bit seconds since 1970-01-01 00:00:00 UTC, -1 meaning
// "empty". Every calendar view (fields in and out, text in and out) is in the local time zone of the
// C runtime (the TZ variable when set), through mktime and localtime; the value itself has no zone.
#pragma once

#include <cstdint>

class CMitTime {
 public:
  static constexpr int64_t kEmpty = -1;

  CMitTime();  // now
  explicit CMitTime(int64_t value);
  // Local calendar fields (month 1-12); out-of-range fields are normalised (month 13 is January of
  // the next year). The empty value when they have no time.
  CMitTime(int year, int month, int day, int hour, int minute, int second);
  CMitTime(const CMitTime& other);  // copies the value and the last text
  virtual ~CMitTime() = default;
  CMitTime& operator=(const CMitTime& other);  // the value only
  CMitTime& operator=(int64_t value);

  // "YYYY-MM-DD hh:mm:ss" read by position (the separators are not examined) as local time.
  // A text shorter than 19 characters sets 0; fields that have no time set the empty value.
  void Parse(const char* text);

  int64_t GetTime() const { return value_; }
  void SetEmpty() { value_ = kEmpty; }

  // Arithmetic on the plain values: the empty value plus one second is 0.
  CMitTime operator+(const CMitTime& o) const { return CMitTime(value_ + o.value_); }
  CMitTime operator+(int64_t seconds) const { return CMitTime(value_ + seconds); }
  CMitTime operator-(const CMitTime& o) const { return CMitTime(value_ - o.value_); }
  CMitTime operator-(int64_t seconds) const { return CMitTime(value_ - seconds); }
  CMitTime& operator+=(const CMitTime& o) { value_ += o.value_; return *this; }
  CMitTime& operator+=(int64_t seconds) { value_ += seconds; return *this; }
  CMitTime& operator-=(const CMitTime& o) { value_ -= o.value_; return *this; }
  CMitTime& operator-=(int64_t seconds) { value_ -= seconds; return *this; }
  bool operator==(const CMitTime& o) const { return value_ == o.value_; }
  bool operator!=(const CMitTime& o) const { return value_ != o.value_; }
  bool operator<(const CMitTime& o) const { return value_ < o.value_; }
  bool operator<=(const CMitTime& o) const { return value_ <= o.value_; }
  bool operator>(const CMitTime& o) const { return value_ > o.value_; }
  bool operator>=(const CMitTime& o) const { return value_ >= o.value_; }

  // Local calendar fields; 0 for the empty value and any value without a local calendar form.
  int GetYear() const;
  int GetMonth() const;       // 1-12
  int GetDay() const;         // 1-31
  int GetDayOfMonth() const;  // the same as GetDay
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;   // 1 Sunday .. 7 Saturday
  int GetDayOfYear() const;   // 1-366

  // Texts valid until the next text form on this object: "2024-03-15 14:25:30", "20240315_142530",
  // "20240315". The empty value (or one without a local form) gives "0000-00-00 00:00:00",
  // "000000_000000" and "000000" (shorter than the real texts).
  const char* Format();
  const char* FormatCompact();
  const char* FormatDate();

 private:
  int64_t value_;
  char text_[32];
};
