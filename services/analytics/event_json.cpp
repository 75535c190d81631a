/*
 * Serialises the item's JSON alone; family and channel stay out.
 */
#include "analytics/event_json.h"

#include "analytics/json_text.h"

std::string EventToJsonText(const AnalyticsQueueItem& item) { return CompactJsonText(item.event); }
