/*
 * Converts between a count of seconds and local calendar fields. Input goes through FromLocal and
 * output through Local, so the empty value and failed conversions are dealt with there; the
 * getters use Field to turn a failure into 0. The text forms write into the object's own buffer,
 * so each real text replaces the one before.
 */
#include "time/mit_time.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The local calendar fields of value; false when it has none (the empty value, before 1970).
bool Local(int64_t value, tm& fields) {
  if (value == CMitTime::kEmpty) return false;
  const __time64_t t = value;
  return _localtime64_s(&fields, &t) == 0;
}

int64_t FromLocal(int year, int month, int day, int hour, int minute, int second) {
  tm fields{};
  // tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // Lets the runtime decide whether daylight saving time applies on that date; a fixed 0 would
  // move summer times by the saving offset.
  fields.tm_isdst = -1;
  const __time64_t t = _mktime64(&fields);
  return t == -1 ? CMitTime::kEmpty : static_cast<int64_t>(t);
}

// The pointer to member selects the field and offset turns tm's count into the calendar's: tm_mon
// 2 plus 1 is month 3.
int Field(int64_t value, int tm::*member, int offset) {
  tm fields{};
  return Local(value, fields) ? fields.*member + offset : 0;
}

unsigned U(int v) { return static_cast<unsigned>(v); }

// length must stay below 8 so that the zeroed buffer keeps its terminator; Parse passes 4 or 2.
int AtoiOf(const char* text, size_t at, size_t length) {
  char part[8] = {};
  std::memcpy(part, text + at, length);
  return std::atoi(part);
}

}  // namespace

CMitTime::CMitTime() : value_(_time64(nullptr)), text_{} {}

CMitTime::CMitTime(int64_t value) : value_(value), text_{} {}

CMitTime::CMitTime(int year, int month, int day, int hour, int minute, int second)
    : value_(FromLocal(year, month, day, hour, minute, second)), text_{} {}

CMitTime::CMitTime(const CMitTime& other) : value_(other.value_) { std::memcpy(text_, other.text_, sizeof text_); }

CMitTime& CMitTime::operator=(const CMitTime& other) {
  // text_ is left alone, so a pointer returned earlier by Format still shows the old text.
  value_ = other.value_;
  return *this;
}

CMitTime& CMitTime::operator=(int64_t value) {
  value_ = value;
  return *this;
}

void CMitTime::Parse(const char* text) {
  // The last field read covers positions 17 and 18, so 19 characters keep all the fixed offsets
  // inside the text.
  if (!text || std::strlen(text) < 19) {
    value_ = 0;
    return;
  }
  value_ = FromLocal(AtoiOf(text, 0, 4), AtoiOf(text, 5, 2), AtoiOf(text, 8, 2), AtoiOf(text, 11, 2),
                     AtoiOf(text, 14, 2), AtoiOf(text, 17, 2));
}

int CMitTime::GetYear() const { return Field(value_, &tm::tm_year, 1900); }
int CMitTime::GetMonth() const { return Field(value_, &tm::tm_mon, 1); }
int CMitTime::GetDay() const { return Field(value_, &tm::tm_mday, 0); }
int CMitTime::GetDayOfMonth() const { return GetDay(); }
int CMitTime::GetHour() const { return Field(value_, &tm::tm_hour, 0); }
int CMitTime::GetMinute() const { return Field(value_, &tm::tm_min, 0); }
int CMitTime::GetSecond() const { return Field(value_, &tm::tm_sec, 0); }
int CMitTime::GetDayOfWeek() const { return Field(value_, &tm::tm_wday, 1); }
int CMitTime::GetDayOfYear() const { return Field(value_, &tm::tm_yday, 1); }

const char* CMitTime::Format() {
  tm f{};
  if (!Local(value_, f)) return "0000-00-00 00:00:00";
  std::snprintf(text_, sizeof text_, "%04u-%02u-%02u %02u:%02u:%02u", U(f.tm_year + 1900), U(f.tm_mon + 1),
                U(f.tm_mday), U(f.tm_hour), U(f.tm_min), U(f.tm_sec));
  return text_;
}

const char* CMitTime::FormatCompact() {
  tm f{};
  if (!Local(value_, f)) return "000000_000000";
  // %02u is a minimum width: the year 2024 is still printed with four digits.
  std::snprintf(text_, sizeof text_, "%02u%02u%02u_%02u%02u%02u", U(f.tm_year + 1900), U(f.tm_mon + 1),
                U(f.tm_mday), U(f.tm_hour), U(f.tm_min), U(f.tm_sec));
  return text_;
}

const char* CMitTime::FormatDate() {
  tm f{};
  if (!Local(value_, f)) return "000000";
  std::snprintf(text_, sizeof text_, "%02u%02u%02u", U(f.tm_year + 1900), U(f.tm_mon + 1), U(f.tm_mday));
  return text_;
}
