#include "analytics/reporter.h"

#include <ctime>
#include <mutex>

#include "analytics/local_time.h"

namespace {

// Destroyed with the other static objects at process exit; this releases the Analytics object.
std::shared_ptr<CReporter> g_reporter;
std::once_flag g_reporterOnce;
std::mutex g_reporterMutex;

void BuildReporter() {
  auto reporter = std::make_shared<CReporter>();
  std::lock_guard<std::mutex> lock(g_reporterMutex);
  g_reporter = std::move(reporter);
}

AnalyticsBase* InitializedAnalytics() {
  Analytics* analytics = Analytics::Instance();
  if (analytics) analytics->Init();
  return analytics;
}

}  // namespace

std::shared_ptr<CReporter> CReporter::Instance() {
  InitializeOnce();
  std::lock_guard<std::mutex> lock(g_reporterMutex);
  return g_reporter;
}

void CReporter::InitializeOnce() { std::call_once(g_reporterOnce, BuildReporter); }

void CReporter::Recreate() {
  InitializeOnce();
  std::lock_guard<std::mutex> lock(g_reporterMutex);
  g_reporter.reset();  // releases the old Analytics object before the new reporter takes one
  g_reporter = std::make_shared<CReporter>();
}

CReporter::CReporter() : analytics_(InitializedAnalytics()) {}

CReporter::CReporter(AnalyticsBase* analytics) : analytics_(analytics) {}

CReporter::~CReporter() {
  if (dynamic_cast<Analytics*>(analytics_)) Analytics::ReleaseInstance();
  analytics_ = nullptr;
}

bool CReporter::Report(const std::string& event) {
  DefaultProperties properties;
  properties.SetStdString("local_time", FormatLocalTime(std::time(nullptr)));
  if (!analytics_) return false;
  return analytics_->Track(analytics::kFamilyEventTrack, analytics::kChannelDatagram, event, &properties);
}

bool CReporter::SetCommonProperties(properties_callback* fill) {
  DefaultProperties set;
  if (fill) fill->Fill(&set);
  if (!analytics_) return false;
  return analytics_->SetCommonProperties(&set);
}

bool CReporter::SetSessionProperties(properties_callback* fill) {
  DefaultProperties set;
  if (fill) fill->Fill(&set);
  if (!analytics_) return false;
  return analytics_->SetSessionProperties(&set);
}
