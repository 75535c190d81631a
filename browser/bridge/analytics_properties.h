// Event properties from a page's JSON values.
#pragma once

#include <json/json.h>

#include <string>

#include "analytics/properties.h"

// Sets the property `name` by the value's type: an integer as a 64-bit integer (an unsigned one
// beyond that range as a real), a real, a text, a boolean, or an array as the list of its integer
// elements (nothing when it has none). Null and objects set nothing.
void SetPropertyFromJson(const std::string& name, const Json::Value& value, PropertiesBase* properties);
