/*
 * Picks the property's type from the type the JSON value was parsed with, so the text "5" stays
 * text and is not turned into a number.
 */
#include "browser/bridge/analytics_properties.h"

#include <vector>

void SetPropertyFromJson(const std::string& name, const Json::Value& value, PropertiesBase* properties) {
  if (!properties) return;
  switch (value.type()) {
    case Json::intValue:
      properties->SetInt64(name, value.asInt64());
      break;
    case Json::uintValue:
      // asInt64 refuses an unsigned value above the signed range, so 9223372036854775808 goes in
      // as a double.
      if (value.isInt64()) {
        properties->SetInt64(name, value.asInt64());
      } else {
        properties->SetDouble(name, value.asDouble());
      }
      break;
    case Json::realValue:
      properties->SetDouble(name, value.asDouble());
      break;
    case Json::stringValue:
      properties->SetStdString(name, value.asString());
      break;
    case Json::booleanValue:
      properties->SetBool(name, value.asBool());
      break;
    case Json::arrayValue: {
      std::vector<int> integers;
      for (const Json::Value& element : value) {
        // isInt also accepts a real without a fraction: [1, 2.5, "3", 4.0] gives the list 1, 4.
        if (element.isInt()) integers.push_back(element.asInt());
      }
      if (!integers.empty()) properties->SetList(name, integers);
      break;
    }
    case Json::nullValue:
    case Json::objectValue:
      break;
  }
}
