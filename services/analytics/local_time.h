// Local time text of the installer's events.
#pragma once

#include <ctime>
#include <string>

// The local time of `t` as "YYYY-MM-DDTHH:MM:SS+HH:MM" (for example 2026-12-14T19:16:00+08:00 at
// UTC+8), the zone offset computed from the same local conversion; empty when `t` has no local time.
std::string FormatLocalTime(time_t t);
