// The HTTPS channel of the analytics sender.
#include <json/json.h>

#include "analytics/default_sender.h"
#include "analytics/event_json.h"
#include "analytics/json_text.h"
#include "analytics/reply_listener.h"

namespace {

constexpr int kAttempts = 3;

// The collector took the event: a JSON reply whose "code" is the integer 0.
bool Accepted(const std::string& reply) {
  Json::Value answer;
  if (!ParseJsonText(reply, answer) || !answer.isObject() || !answer.isMember("code")) return false;
  const Json::Value& code = answer["code"];
  const bool integer = code.type() == Json::intValue || code.type() == Json::uintValue;
  return integer && code.asLargestInt() == 0;
}

}  // namespace

void DefaultSender::PostHttps(AnalyticsQueueItem& item) {
  const std::string name = FamilyName(item.family);
  if (name.empty()) return;
  // Always the host name, never the cached address: TLS verifies the certificate against the name.
  const std::string url = "https://" + host_ + ":29900/v1/" + name;
  const std::string body = EventToJsonText(item);
  auto* listener = reinterpret_cast<AnalyticsReplyListener*>(option_);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0 && stop_) return;  // a stopping sender does not start another attempt
    http_->UseShortTimeouts();
    http_->SetHeaderLines({"Content-Type:application/json;charset=UTF-8"});
    const std::string reply = http_->Post(url, body);
    if (serverAddress_.empty()) serverAddress_ = http_->GetPrimaryIp();
    if (listener) listener->OnReply(reply);
    if (Accepted(reply)) {
      if (listener) listener->OnReply(body);
      return;
    }
  }
}
