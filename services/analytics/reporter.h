// The installer's one door to analytics. Report stamps an event with the local time and tracks it
// as an event-track event on the datagram channel. The reporters own the lifetime of the
// process-wide Analytics object: building the first builds and initialises it, destroying the last
// (the process-wide reporter, at process exit) releases it, which stops and joins the sender's thread.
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
  // Replaces the process-wide reporter by a new one that initialises the process-wide Analytics
  // object again (a new cookie id and a new sender). Copies of the old reporter still held keep
  // working with that same object.
  static void Recreate();

  // Takes the process-wide Analytics object and initialises it. Every reporter built this way
  // shares that object; the last of them to go releases it (its sender stops and joins its thread).
  CReporter();
  // Works with `analytics` as it is (null: none); the caller keeps it, the reporter never releases it.
  explicit CReporter(AnalyticsBase* analytics);
  ~CReporter();
  CReporter(const CReporter&) = delete;
  CReporter& operator=(const CReporter&) = delete;

  // Tracks `event` (family 1, channel 2) with "local_time"; false without an Analytics object.
  bool Report(const std::string& event);
  // The same with the properties that `fill` (when given; it deletes itself) writes besides.
  bool Report(const std::string& event, properties_callback* fill);
  // Lets `fill` (when given; it deletes itself) write an empty set and makes that the common or the
  // session set of every later event; false without an Analytics object.
  bool SetCommonProperties(properties_callback* fill);
  bool SetSessionProperties(properties_callback* fill);

 private:
  // This reporter's share of the process-wide Analytics object; empty for a caller's own object.
  std::shared_ptr<void> share_;
  AnalyticsBase* analytics_;
};
