/*
 * Turns events into JSON objects on the calling thread and delivers them on one worker thread.
 * Send pushes each object onto a list guarded by queueMutex_, and Run pops the oldest and routes
 * it by channel. While the worker lives, the curl handles are its own, so the destructor joins it
 * before freeing them.
 */
#include "analytics/default_sender.h"

#include <winsock2.h>

#include <build_settings.h>

#include "analytics/datagram_socket_table.h"
#include "analytics/json_text.h"

// libraries_ is the first member declared, so this runs before a curl handle is made and its
// destructor after the last one is freed.
DefaultSender::NetworkLibraries::NetworkLibraries() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  curl_global_init(CURL_GLOBAL_ALL);
}

DefaultSender::NetworkLibraries::~NetworkLibraries() {
  curl_global_cleanup();
  WSACleanup();
}

DefaultSender::DefaultSender(uintptr_t option) : DefaultSender(option, build_settings::kAnalyticsHost) {}

DefaultSender::DefaultSender(uintptr_t option, std::string host) : SendBase(option), host_(std::move(host)) {
  http_ = std::make_unique<CurlHttpClient>();
  datagramMulti_.reset(curl_multi_init());
  InitFamilyNames();
  // Run may start at once, so the names and handles it reads must be set by now.
  worker_ = std::thread(&DefaultSender::Run, this);
}

DefaultSender::~DefaultSender() {
  {
    // Under the queue's lock, so the worker cannot miss the wake-up between its test and its wait.
    std::lock_guard<std::mutex> lock(queueMutex_);
    stop_ = true;
  }
  queueWake_.notify_one();
  if (datagramMulti_) curl_multi_wakeup(datagramMulti_.get());  // out of a name lookup, too
  if (worker_.joinable()) worker_.join();
  // The sockets go after the handles that used them; libcurl leaves them open, so without this
  // call the table would keep them.
  datagram_.reset();
  datagramMulti_.reset();
  CloseDatagramSockets(this);
  http_.reset();
}

void DefaultSender::InitFamilyNames() {
  familyNames_[1] = "zentari_event_track";
  familyNames_[2] = "zentari_quality_track";
  familyNames_[3] = "zentari_dump_track";
  familyNames_[4] = "mode4_flow_report";
}

std::string DefaultSender::FamilyName(int family) const {
  auto found = familyNames_.find(family);
  return found == familyNames_.end() ? std::string() : found->second;
}

bool DefaultSender::Send(int family, int channel, std::string event, PropertiesBase* properties, int trackId) {
  Json::Value object(Json::objectValue);
  if (properties) {
    if (!ParseJsonText(properties->ToJsonText(), object)) return true;
    if (object.isNull()) object = Json::Value(Json::objectValue);  // a set never written
    if (!object.isObject()) return true;
  }
  // Written after the properties, so these three replace members of the same name in the caller's
  // set.
  object["type"] = "track";
  object["x_event_id"] = std::move(event);
  object["track_id"] = trackId;
  Enqueue(AnalyticsQueueItem{family, channel, std::move(object)});
  return true;
}

void DefaultSender::Enqueue(AnalyticsQueueItem item) {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(item));
  }
  queueWake_.notify_one();
}

AnalyticsQueueItem DefaultSender::WaitAndPop() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  // The predicate covers spurious wake-ups and a notify that came before the wait.
  queueWake_.wait(lock, [this] { return !queue_.empty() || stop_; });
  // Once stopping, what is still queued stays undelivered.
  if (stop_ || queue_.empty()) return {};
  AnalyticsQueueItem item = std::move(queue_.front());
  queue_.pop_front();
  return item;
}

void DefaultSender::Run() {
  while (!stop_) {
    AnalyticsQueueItem item = WaitAndPop();
    // The empty item of a stopping sender lands here too, and the loop test then ends the thread.
    if (item.family == 0 || item.event.isNull()) continue;
    if ((item.event.isObject() || item.event.isArray()) && item.event.empty()) continue;
    try {
      Deliver(item);
    } catch (...) {
      // An event that cannot be delivered is given up; the worker goes on with the next one.
    }
  }
}

void DefaultSender::Deliver(AnalyticsQueueItem& item) {
  switch (item.channel) {
    case 1: PostHttps(item); break;
    case 2: SendDatagram(item); break;
    default: break;  // no such channel: dropped
  }
}
