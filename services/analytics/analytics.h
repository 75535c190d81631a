// The analytics facade: turns a usage event (family, channel, name, properties) into one object for
// the sender, after the data stage has merged the process-wide properties and the cookie id into it.
//
// Families: 1 event track, 2 quality track, 3 dump track, 4 flow report.
// Channels: 1 HTTPS POST, 2 compressed datagram.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "analytics/dater.h"
#include "analytics/properties.h"
#include "analytics/sender_base.h"
#include "core/singleton.h"

namespace analytics {
inline constexpr int kFamilyEventTrack = 1;
inline constexpr int kFamilyQualityTrack = 2;
inline constexpr int kFamilyDumpTrack = 3;
inline constexpr int kFamilyFlowReport = 4;
inline constexpr int kChannelHttps = 1;
inline constexpr int kChannelDatagram = 2;
}  // namespace analytics

class AnalyticsBase {
 public:
  virtual bool SetDater(DataBase* dater) = 0;
  virtual bool SetSender(SendBase* sender) = 0;
  virtual bool SetSenderOption(uintptr_t option) = 0;
  virtual bool Init() = 0;
  virtual bool SetCommonProperties(PropertiesBase* set) = 0;
  virtual bool SetSessionProperties(PropertiesBase* set) = 0;
  virtual bool Track(int family, int channel, const std::string& event, PropertiesBase* properties) = 0;
  virtual bool TrackEvent(int family, int channel, const std::string& event) = 0;

 protected:
  ~AnalyticsBase() = default;  // objects are released through ReleaseAnalytics, never deleted as a base
};

// Track and TrackEvent take no lock: they are called from one thread at a time (the UI thread).
class Analytics : public AnalyticsBase, public CZTSingleton<Analytics> {
 public:
  // The process-wide object, built on first use; with release true it is deleted instead and null
  // is returned.
  static Analytics* Instance(bool release = false);
  // Takes the process-wide object out and deletes it (its sender stops and joins its thread).
  static void ReleaseInstance();

  // The program uses Instance(); a separate object serves tests and embedders.
  Analytics();
  virtual ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // The data stage and the sender belong to this object from here on; one they replace is deleted.
  // Null gives false.
  bool SetDater(DataBase* dater) override;
  bool SetSender(SendBase* sender) override;
  // Option of the sender that Init creates: 0 gives false.
  bool SetSenderOption(uintptr_t option) override;
  // A new DefaultDater (new cookie id) and a new DefaultSender with the stored option; an earlier
  // sender is stopped and deleted first.
  bool Init() override;
  bool SetCommonProperties(PropertiesBase* set) override;
  bool SetSessionProperties(PropertiesBase* set) override;
  // Merges the data stage into `properties` and hands the event to the sender with a new track id.
  // True whatever happened; without a sender the event goes nowhere.
  bool Track(int family, int channel, const std::string& event, PropertiesBase* properties) override;
  // Track with an empty property set.
  bool TrackEvent(int family, int channel, const std::string& event) override;

  DataBase* Dater() const { return dater_.get(); }
  SendBase* Sender() const { return sender_.get(); }

 private:
  std::unique_ptr<DataBase> dater_;
  std::unique_ptr<SendBase> sender_;
  uintptr_t senderOption_ = 0;
  std::mt19937 generator_;
};

// Nine decimal digits from three draws: each draw mod 900 + 100 makes one group of three digits
// (100100100 to 999999999).
int MakeTrackId(uint32_t d, uint32_t e, uint32_t f);

// Factory pair over the process-wide object.
AnalyticsBase* CreateAnalytics();
// Releases the process-wide object when `analytics` is an Analytics (whichever object it points to).
void ReleaseAnalytics(AnalyticsBase* analytics);
