// One finished event on its way from the caller to the sender's worker thread.
#pragma once

#include <json/json.h>

struct AnalyticsQueueItem {
  int family = 0;
  int channel = 0;
  Json::Value event;  // normally an object
};
