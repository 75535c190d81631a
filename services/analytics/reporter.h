// The installer's one door to analytics. Report stamps an event with the local time and tracks it
// as an event-track event on the datagram channel. The process-wide reporter owns the lifetime of
// the process-wide Analytics object: building the reporter builds and initialises it, destroying
// the reporter (at process exit) releases it, which stops and joins the sender's thread.
#pragma once

#include <memory>
#include <string>

#include "analytics/analytics.h"
#include "analytics/properties_callback.h"

class CReporter {
 public:
  // The process-wide reporter, built once (from any thread) on the first call.
  static std::shared_ptr<CReporter> Instance();
  // Builds the process-wide reporter if that has not happened yet.
  static void InitializeOnce();
  // Replaces the process-wide reporter by a new one with a freshly initialised Analytics object.
  // The old reporter is destroyed first (its Analytics object with it); callers hold no copy of
  // the old reporter across this call.
  static void Recreate();

  // Takes the process-wide Analytics object and initialises it.
  CReporter();
  // Works with `analytics` as it is (null: none); it is released on destruction when it is the
  // Analytics kind.
  explicit CReporter(AnalyticsBase* analytics);
  ~CReporter();
  CReporter(const CReporter&) = delete;
  CReporter& operator=(const CReporter&) = delete;

  // Tracks `event` (family 1, channel 2) with "local_time"; false without an Analytics object.
  bool Report(const std::string& event);
  // Lets `fill` (when given; it deletes itself) write an empty set and makes that the common or the
  // session set of every later event; false without an Analytics object.
  bool SetCommonProperties(properties_callback* fill);
  bool SetSessionProperties(properties_callback* fill);

 private:
  AnalyticsBase* analytics_;
};
