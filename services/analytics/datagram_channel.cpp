// The datagram channel of the analytics sender.
#include <zlib.h>

#include <string>

#include "analytics/datagram_socket_table.h"
#include "analytics/default_sender.h"
#include "analytics/event_json.h"

namespace {

// How long resolving and connecting may take; it bounds how long stopping the sender can wait.
constexpr long kConnectTimeoutMs = 2000;

// "host:port" for libcurl; an IPv6 address goes in brackets.
std::string Target(const std::string& server) {
  const bool ipv6 = server.find(':') != std::string::npos && server[0] != '[';
  return (ipv6 ? "[" + server + "]" : server) + ":39600";
}

}  // namespace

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
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  const CURLcode connected = curl_easy_perform(handle);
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
