// The data stage of analytics: two process-wide property sets (common and session) and the run's
// cookie id, merged into every event before it is sent.
#pragma once

#include <string>

#include "analytics/properties.h"
#include "core/critical_section.h"

class DataBase {
 public:
  virtual ~DataBase() = default;
  virtual void SetCommonProperties(PropertiesBase* set) = 0;
  virtual void SetSessionProperties(PropertiesBase* set) = 0;
  virtual void MergeInto(PropertiesBase* event) = 0;
};

class DefaultDater : public DataBase {
 public:
  DefaultDater();

  // Replaces the common set by a copy of `set`; null is ignored.
  void SetCommonProperties(PropertiesBase* set) override;
  // Replaces the session set by a copy of `set`; null is ignored.
  void SetSessionProperties(PropertiesBase* set) override;
  // Writes the session set's members into `event`, then the common set's (so common values win over
  // session values, and both over the event's own), then "cookie_id". Null is ignored.
  void MergeInto(PropertiesBase* event) override;

  const std::string& CookieId() const { return cookieId_; }

 private:
  DefaultProperties common_;
  DefaultProperties session_;
  std::string cookieId_;
  CZTCriticalSection commonLock_;
  CZTCriticalSection sessionLock_;
};
