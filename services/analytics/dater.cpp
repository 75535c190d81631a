#include "analytics/dater.h"

#include <json/json.h>

#include <cstdint>
#include <limits>

#include "analytics/cookie_id.h"
#include "analytics/json_text.h"

namespace {

// The JSON value of any property set: read directly from a DefaultProperties, through its text
// otherwise. Null when the text does not parse.
Json::Value ValueOf(const PropertiesBase& set) {
  if (auto* plain = dynamic_cast<const DefaultProperties*>(&set)) return plain->Value();
  Json::Value value;
  if (!ParseJsonText(set.ToJsonText(), value)) return Json::Value();
  return value;
}

void Replace(DefaultProperties& target, CZTCriticalSection& lock, PropertiesBase* set) {
  if (!set) return;
  Json::Value value = ValueOf(*set);
  CZTCriticalSectionLock hold(lock);
  target.ReplaceValue(value);
}

int ListElement(const Json::Value& v) { return v.isConvertibleTo(Json::intValue) ? v.asInt() : 0; }

// Writes one member of a set into the event with the setter its type calls for.
void ApplyMember(PropertiesBase& event, const std::string& key, const Json::Value& v) {
  if (v.isString()) {
    event.SetStdString(key, v.asString());
  } else if (v.isNumeric() && !v.isBool()) {
    event.SetDouble(key, v.asDouble());
    if (v.isIntegral() && v.isInt()) event.SetInt(key, v.asInt());
    if (v.isIntegral() && v.isInt64()) event.SetInt64(key, v.asInt64());
  } else if (v.isBool()) {
    event.SetInt(key, v.asBool() ? 1 : 0);
  } else if (v.isArray()) {
    std::vector<int> list;
    for (const auto& element : v) list.push_back(ListElement(element));
    event.SetList(key, list);
  }
  // null and object members are skipped
}

void MergeSet(const DefaultProperties& set, CZTCriticalSection& lock, PropertiesBase& event) {
  CZTCriticalSectionLock hold(lock);
  Json::Value value;
  if (!ParseJsonText(set.ToJsonText(), value) || !value.isObject()) return;
  for (const auto& key : value.getMemberNames()) ApplyMember(event, key, value[key]);
}

}  // namespace

DefaultDater::DefaultDater() : cookieId_(MakeCookieId()) {}

void DefaultDater::SetCommonProperties(PropertiesBase* set) { Replace(common_, commonLock_, set); }

void DefaultDater::SetSessionProperties(PropertiesBase* set) { Replace(session_, sessionLock_, set); }

void DefaultDater::MergeInto(PropertiesBase* event) {
  if (!event) return;
  MergeSet(session_, sessionLock_, *event);
  MergeSet(common_, commonLock_, *event);
  event->SetStdString("cookie_id", cookieId_);
}
