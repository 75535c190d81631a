// Receiver of the HTTPS collector's replies. A sender that was given a listener's address as its
// option calls OnReply with each reply and, after an accepted post, with the posted text.
#pragma once

#include <string>

class AnalyticsReplyListener {
 public:
  virtual ~AnalyticsReplyListener() = default;
  virtual void OnReply(const std::string& text) = 0;
};
