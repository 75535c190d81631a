/*
 * Keeps a property set as a single Json::Value that the setters write by key and ToJsonText
 * renders. The first write through operator[] turns the null value into an object. A factory pair
 * creates and deletes sets on the same side of a module boundary.
 */
#include "analytics/properties.h"

#include "analytics/json_text.h"

void DefaultProperties::SetDouble(const std::string& key, double value) { value_[key] = Json::Value(value); }

void DefaultProperties::SetInt64(const std::string& key, int64_t value) {
  // The cast selects jsoncpp's 64-bit constructor whatever type int64_t is.
  value_[key] = Json::Value(static_cast<Json::Int64>(value));
}

void DefaultProperties::SetInt(const std::string& key, int value) { value_[key] = Json::Value(value); }

void DefaultProperties::SetString(const std::string& key, const char* value) {
  Json::Value text(value);  // throws for a null text before the set is touched
  value_[key] = std::move(text);
}

void DefaultProperties::SetStdString(const std::string& key, const std::string& value) {
  value_[key] = Json::Value(value);
}

void DefaultProperties::SetBool(const std::string& key, bool value) { value_[key] = Json::Value(value); }

void DefaultProperties::SetList(const std::string& key, const std::vector<int>& value) {
  Json::Value list;  // null stays null for an empty list
  // The first append makes the null value an array: {3, 5} becomes [3,5].
  for (int v : value) list.append(Json::Value(v));
  value_[key] = std::move(list);
}

std::string DefaultProperties::ToJsonText() const { return StyledJsonText(value_); }

PropertiesBase* CreateProperties() { return new DefaultProperties(); }

void ReleaseProperties(PropertiesBase* properties) {
  // The cast yields null for a null pointer, so that is ignored too.
  if (dynamic_cast<DefaultProperties*>(properties)) delete properties;
}
