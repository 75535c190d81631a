/*
 * Passes usage events through two owned stages: the dater adds its properties to the event's set,
 * then the sender takes the set with a new track id. Init builds both stages and is the only
 * reader of the sender option, so the option has to be stored first. Property sets given before a
 * dater exists are dropped, although the setters return true.
 */
#include <winsock2.h>  // before <windows.h>, which the singleton header brings

#include "analytics/analytics.h"

#include <ctime>

#include "analytics/default_sender.h"

namespace {

CZTSingletonSlot<Analytics> g_analytics;

}  // namespace

Analytics* Analytics::Instance(bool release) {
  if (release) {
    ReleaseInstance();
    return nullptr;
  }
  return g_analytics.Get([] { return new Analytics(); });
}

void Analytics::ReleaseInstance() { g_analytics.Release(); }

Analytics::Analytics() : generator_(static_cast<uint32_t>(std::time(nullptr))) {}

Analytics::~Analytics() {
  sender_.reset();  // stops and joins the sender's thread before the data stage goes
  dater_.reset();
}

bool Analytics::SetDater(DataBase* dater) {
  if (!dater) return false;
  // Resetting a unique_ptr to the pointer it already holds would delete the object and leave it
  // dangling.
  if (dater != dater_.get()) dater_.reset(dater);
  return true;
}

bool Analytics::SetSender(SendBase* sender) {
  if (!sender) return false;
  if (sender != sender_.get()) sender_.reset(sender);
  return true;
}

bool Analytics::SetSenderOption(uintptr_t option) {
  if (option == 0) return false;
  senderOption_ = option;
  return true;
}

bool Analytics::Init() {
  // Same order as in the destructor: the sender goes before the data stage.
  sender_.reset();
  dater_.reset();
  dater_ = std::make_unique<DefaultDater>();
  sender_ = std::make_unique<DefaultSender>(senderOption_);
  return true;
}

bool Analytics::SetCommonProperties(PropertiesBase* set) {
  if (dater_) dater_->SetCommonProperties(set);
  return true;
}

bool Analytics::SetSessionProperties(PropertiesBase* set) {
  if (dater_) dater_->SetSessionProperties(set);
  return true;
}

bool Analytics::Track(int family, int channel, const std::string& event, PropertiesBase* properties) {
  if (dater_) dater_->MergeInto(properties);
  if (!sender_) return true;
  // Separate statements fix the order of the draws; as call arguments their order would be
  // unspecified.
  const uint32_t d = generator_();
  const uint32_t e = generator_();
  const uint32_t f = generator_();
  sender_->Send(family, channel, event, properties, MakeTrackId(d, e, f));
  return true;
}

bool Analytics::TrackEvent(int family, int channel, const std::string& event) {
  DefaultProperties properties;
  return Track(family, channel, event, &properties);
}

int MakeTrackId(uint32_t d, uint32_t e, uint32_t f) {
  // Draws 5, 900 and 1799 give the groups 105, 100 and 999, so 105100999. The largest result,
  // 999999999, fits an int.
  const uint32_t id = (d % 900 + 100) * 1000000u + (e % 900 + 100) * 1000u + (f % 900 + 100);
  return static_cast<int>(id);
}

AnalyticsBase* CreateAnalytics() { return Analytics::Instance(); }

void ReleaseAnalytics(AnalyticsBase* analytics) {
  if (dynamic_cast<Analytics*>(analytics)) Analytics::ReleaseInstance();
}
