/*
 * Turns a binding payload into a PageCall, checking that each field is there and of the right type
 * before reading it, since the JSON library's conversions can throw on a mismatch. The helpers
 * return false for a missing or mistyped field, and one such field the kind needs makes the whole
 * call nullopt.
 */
#include "page_call.h"

#include "devtools_connection.h"

namespace engine {
namespace {

bool StringField(const Json::Value& o, const char* name, std::string* out) {
  const Json::Value* v = o.find(name, name + std::char_traits<char>::length(name));
  if (!v || !v->isString()) return false;
  *out = v->asString();
  return true;
}

bool IntField(const Json::Value& o, const char* name, int* out) {
  const Json::Value* v = o.find(name, name + std::char_traits<char>::length(name));
  if (!v || !v->isInt()) return false;  // isInt: an integral number within int's range
  *out = v->asInt();
  return true;
}

bool BoolField(const Json::Value& o, const char* name, bool* out) {
  const Json::Value* v = o.find(name, name + std::char_traits<char>::length(name));
  if (!v || !v->isBool()) return false;
  *out = v->asBool();
  return true;
}

}  // namespace

std::optional<PageCall> ReadPageCall(const Json::Value& payload) {
  if (!payload.isString()) return std::nullopt;
  Json::Value o;
  // The field lookups throw on a value that is neither an object nor null, so text such as [1] has
  // to stop here.
  if (!ParseJson(payload.asString(), &o) || !o.isObject()) return std::nullopt;
  std::string kind;
  PageCall call;
  if (!StringField(o, "kind", &kind) || !IntField(o, "id", &call.id)) return std::nullopt;
  if (kind == "query") {
    call.kind = PageCall::kQuery;
    if (!StringField(o, "request", &call.request) || !BoolField(o, "persistent", &call.persistent)) return std::nullopt;
  } else if (kind == "cancel") {
    // A cancel needs nothing beyond the id read above; other fields in it are ignored.
    call.kind = PageCall::kCancel;
  } else if (kind == "message") {
    call.kind = PageCall::kMessage;
    if (!StringField(o, "name", &call.name) || !StringField(o, "text", &call.text)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return call;
}

}  // namespace engine
