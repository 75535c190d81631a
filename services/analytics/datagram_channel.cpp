// The datagram channel of the analytics sender.
#include <zlib.h>

#include <string>

#include "analytics/datagram_socket_table.h"
#include "analytics/default_sender.h"
#include "analytics/event_json.h"

namespace {

// How long resolving and connecting may take.
constexpr long kConnectTimeoutMs = 2000;

// "host:port" for libcurl; an IPv6 address goes in brackets.
std::string Target(const std::string& server) {
  const bool ipv6 = server.find(':') != std::string::npos && server[0] != '[';
  return (ipv6 ? "[" + server + "]" : server) + ":39600";
}

// Keeps an easy handle in a multi handle for a scope.
class MultiMembership {
 public:
  MultiMembership(CURLM* multi, CURL* handle)
      : multi_(multi), handle_(handle), added_(multi && curl_multi_add_handle(multi, handle) == CURLM_OK) {}
  ~MultiMembership() {
    if (added_) curl_multi_remove_handle(multi_, handle_);
  }
  MultiMembership(const MultiMembership&) = delete;
  MultiMembership& operator=(const MultiMembership&) = delete;
  bool Added() const { return added_; }

 private:
  CURLM* multi_;
  CURL* handle_;
  bool added_;
};

}  // namespace

CURLcode DefaultSender::ConnectDatagram(CURL* handle) {
  CURLM* multi = datagramMulti_.get();
  int running = 1;
  while (!stop_ && running) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) return CURLE_FAILED_INIT;
    if (running) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);  // curl_multi_wakeup ends it at once
  }
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;  // stopped before the connection was made
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle) result = message->data.result;
  }
  return result;
}

void DefaultSender::SendDatagram(AnalyticsQueueItem& item) {
  const std::string name = FamilyName(item.family);
  if (name.empty()) return;
  const std::string target = Target(serverAddress_.empty() ? host_ : serverAddress_);
  if (!datagram_) {
    datagram_.reset(curl_easy_init());
    if (!datagram_) return;
  }
  CURL* handle = datagram_.get();
  // The "connection" is this sender's UDP socket connected to the collector: nothing is exchanged.
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenDatagramSocket);
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &KeepSocketOpen);
  curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, static_cast<void*>(this));
  curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, static_cast<void*>(this));
  curl_easy_setopt(handle, CURLOPT_URL, target.c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECT_ONLY, 1L);
  // Straight to the collector: a proxy from the environment (http_proxy, ALL_PROXY, ...) would get
  // the datagram and have its address cached as the collector's.
  curl_easy_setopt(handle, CURLOPT_PROXY, "");
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // A lookup cut short by stopping is left to end on its own rather than waited for.
  curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
  // In the multi handle while connecting and sending: a connect-only connection ends with it.
  const MultiMembership membership(datagramMulti_.get(), handle);
  if (!membership.Added()) return;
  const CURLcode connected = ConnectDatagram(handle);
  if (connected == CURLE_ABORTED_BY_CALLBACK && stop_) return;  // stopping: the event stays unsent
  if (serverAddress_.empty()) {
    char* ip = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip) serverAddress_ = ip;
  }
  if (connected != CURLE_OK) return;  // the name did not resolve or no socket: the event is lost

  item.event["_x"] = name;
  const std::string text = EventToJsonText(item);
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string packed(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
               static_cast<uLong>(text.size())) != Z_OK) {
    return;
  }
  size_t sent = 0;
  curl_easy_send(handle, packed.data(), size, &sent);  // one datagram; no reply, no retry
}
