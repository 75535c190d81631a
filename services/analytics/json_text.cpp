#include "analytics/json_text.h"

// StyledWriter and Reader are the exact formats the events are made with; jsoncpp marks both as
// deprecated in favour of the builders, which write and read slightly differently.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

std::string StyledJsonText(const Json::Value& value) {
  Json::StyledWriter writer;
  return writer.write(value);
}

std::string CompactJsonText(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["precision"] = 7;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

bool ParseJsonText(const std::string& text, Json::Value& value) {
  Json::Reader reader;
  return reader.parse(text, value, false);
}
