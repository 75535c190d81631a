#include "analytics/reporter.h"

#include <ctime>
#include <mutex>
#include <utility>

#include "analytics/local_time.h"

namespace {

// The reporters' shared hold on the process-wide Analytics object: the last share to go releases it.
// Defined before the process-wide reporter, so that both outlive it at process exit.
struct AnalyticsShare {
  ~AnalyticsShare();
};
std::mutex g_shareMutex;
std::weak_ptr<AnalyticsShare> g_share;

AnalyticsShare::~AnalyticsShare() {
  std::lock_guard<std::mutex> lock(g_shareMutex);
  // A reporter built meanwhile may have taken the object again; its share releases it in its turn.
  if (g_share.expired()) Analytics::ReleaseInstance();
}

std::shared_ptr<AnalyticsShare> ShareAnalytics() {
  std::lock_guard<std::mutex> lock(g_shareMutex);
  std::shared_ptr<AnalyticsShare> share = g_share.lock();
  if (!share) {
    share = std::make_shared<AnalyticsShare>();
    g_share = share;
  }
  return share;
}

// Destroyed with the other static objects at process exit; the last share of the Analytics object
// goes with it.
std::shared_ptr<CReporter> g_reporter;
std::once_flag g_reporterOnce;
std::mutex g_reporterMutex;

void BuildReporter() {
  auto reporter = std::make_shared<CReporter>();
  std::lock_guard<std::mutex> lock(g_reporterMutex);
  g_reporter = std::move(reporter);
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
  // The new reporter shares the object while the old one still holds it, so it is never released
  // in between; the old reporter goes after the lock, when its last copy does.
  auto fresh = std::make_shared<CReporter>();
  std::shared_ptr<CReporter> old;
  {
    std::lock_guard<std::mutex> lock(g_reporterMutex);
    old = std::exchange(g_reporter, std::move(fresh));
  }
}

CReporter::CReporter() : share_(ShareAnalytics()), analytics_(nullptr) {
  Analytics* analytics = Analytics::Instance();
  if (analytics) analytics->Init();
  analytics_ = analytics;
}

CReporter::CReporter(AnalyticsBase* analytics) : analytics_(analytics) {}

CReporter::~CReporter() {
  analytics_ = nullptr;
  share_.reset();  // the last share releases the process-wide object
}

bool CReporter::Report(const std::string& event) { return Report(event, nullptr); }

bool CReporter::Report(const std::string& event, properties_callback* fill) {
  DefaultProperties properties;
  if (fill) fill->Fill(&properties);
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
