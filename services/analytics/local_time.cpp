#include "analytics/local_time.h"

#include <cstdio>
#include <cstdlib>

std::string FormatLocalTime(time_t t) {
  const __time64_t when = t;
  struct tm local {};
  if (_localtime64_s(&local, &when) != 0) return {};
  char text[30];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  if (length == 0) return {};
  // This runtime's "%z" writes the zone's name, not its offset: the offset is how far the local
  // wall-clock time, read as UTC, lies from the instant itself.
  struct tm copy = local;
  const __time64_t wallAsUtc = _mkgmtime64(&copy);
  if (wallAsUtc == -1) return {};
  long long offset = static_cast<long long>(wallAsUtc - when);
  const char sign = offset < 0 ? '-' : '+';
  offset = std::llabs(offset);
  std::snprintf(text + length, sizeof text - length, "%c%02lld:%02lld", sign, offset / 3600, offset % 3600 / 60);
  return text;
}
