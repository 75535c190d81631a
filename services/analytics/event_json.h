// The text an event leaves the process as.
#pragma once

#include <string>

#include "analytics/queue_item.h"

// Compact JSON of the item's event: members sorted by key, reals with 7 significant digits,
// non-ASCII characters as \u escapes, no spaces, no final newline.
std::string EventToJsonText(const AnalyticsQueueItem& item);
