// What a page sends to the program through the engine binding, read as untrusted input: the page's
// own script sends well-formed calls, but any page can call the binding itself with any text.
// Every field is type-checked; a call that is not well formed is nothing.
#pragma once

#include <json/json.h>

#include <optional>
#include <string>

namespace engine {

struct PageCall {
  enum Kind { kQuery, kCancel, kMessage };
  Kind kind = kQuery;
  int id = 0;               // the page's query id (query, cancel) or the message id
  std::string request;      // query: the request text
  bool persistent = false;  // query
  std::string name;         // message
  std::string text;         // message
};

// Reads a binding payload: a JSON object {kind: "query", id, request, persistent},
// {kind: "cancel", id} or {kind: "message", name, id, text}. Never throws.
std::optional<PageCall> ReadPageCall(const Json::Value& payload);

}  // namespace engine
