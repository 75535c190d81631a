// The sender that analytics uses: Send finishes an event's object and queues it; one worker thread
// delivers the queued events one after another on their channel:
//   channel 1: the compact JSON posted over HTTPS to https://<host>:29900/v1/<family name>,
//              up to three attempts until the collector answers {"code":0};
//   channel 2: the JSON compressed with zlib as one UDP datagram to <host>:39600, fire and forget.
// Events of a family without a name, on another channel or without members are dropped. Nothing is
// reported back to the caller.
//
// Destroying the sender stops the worker: the event being delivered is finished (an HTTPS event
// gives up its remaining attempts), events still queued are dropped, and the thread is joined.
// Stopping never waits on a name lookup of the datagram channel; an HTTPS attempt in flight is
// bounded by its time-outs.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "analytics/queue_item.h"
#include "analytics/sender_base.h"
#include "http/curl_http_client.h"

class DefaultSender : public SendBase {
 public:
  // option: 0, or the address of an AnalyticsReplyListener. The collector is the build's analytics host.
  explicit DefaultSender(uintptr_t option);
  // The same with the collector at `host` (a name or a numeric address).
  DefaultSender(uintptr_t option, std::string host);
  ~DefaultSender() override;

  // Builds the event's object from `properties` (null: none) with "type" "track", "x_event_id" and
  // "track_id", and queues it. Never blocks on the network; always true. Properties whose text does
  // not parse as an object drop the event.
  bool Send(int family, int channel, std::string event, PropertiesBase* properties, int trackId) override;

  // Appends `item` to the queue and wakes the worker.
  void Enqueue(AnalyticsQueueItem item);
  // Waits until an item is queued or the sender stops; the front item, or an empty item (family 0,
  // null event) once the sender stops.
  AnalyticsQueueItem WaitAndPop();

  // The family's name ("zentari_event_track" for 1, ...); empty for a family without one.
  std::string FamilyName(int family) const;

 private:
  // WinSock and libcurl's global state, held for the sender's life.
  struct NetworkLibraries {
    NetworkLibraries();
    ~NetworkLibraries();
    NetworkLibraries(const NetworkLibraries&) = delete;
    NetworkLibraries& operator=(const NetworkLibraries&) = delete;
  };
  struct CurlCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
  };
  struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
  };

  void InitFamilyNames();
  void Run();
  void Deliver(AnalyticsQueueItem& item);
  void PostHttps(AnalyticsQueueItem& item);
  void SendDatagram(AnalyticsQueueItem& item);
  // Connects the datagram handle while it is in the multi handle; ends early when the sender stops.
  CURLcode ConnectDatagram(CURL* handle);

  NetworkLibraries libraries_;
  std::atomic<bool> stop_{false};
  std::list<AnalyticsQueueItem> queue_;
  std::mutex queueMutex_;
  std::condition_variable queueWake_;
  std::string host_;
  std::string serverAddress_;  // numeric address of the collector once a connection reported it
  std::map<int, std::string> familyNames_;
  std::unique_ptr<CurlHttpClient> http_;
  std::unique_ptr<CURL, CurlCleanup> datagram_;
  // The datagram handle connects inside it, so that stopping can wake the worker out of a name
  // lookup (curl_multi_wakeup) instead of waiting for the resolver.
  std::unique_ptr<CURLM, MultiCleanup> datagramMulti_;
  std::thread worker_;  // last: started when everything it uses is in place
};
