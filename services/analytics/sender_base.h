// The sending end of analytics: takes a finished event and delivers it somewhere.
#pragma once

#include <cstdint>
#include <string>

#include "analytics/properties.h"

class SendBase {
 public:
  explicit SendBase(uintptr_t option) : option_(option) {}
  virtual ~SendBase() = default;
  SendBase(const SendBase&) = delete;
  SendBase& operator=(const SendBase&) = delete;

  // Hands over one event of `family` for `channel` with its properties (may be null) and track id.
  virtual bool Send(int family, int channel, std::string event, PropertiesBase* properties, int trackId) = 0;

 protected:
  uintptr_t option_;
};
