// ReportAnalytics: {"x_event_id", "x_page", "x_source", "x_feature", "x_content", "x_action",
// "error_track"}: an event reported through the host, its properties filled when the host asks.
#include "analytics/properties_callback.h"
#include "browser/bridge/analytics_properties.h"
#include "browser/bridge/bridge_json.h"
#include "browser/bridge/script_handler.h"
#include "framework/framework_host.h"

namespace {

// Fills the event from the page's object: the five page keys, then the members of "error_track".
void FillEventProperties(const Json::Value& param, PropertiesBase* set) {
  for (const char* key : {"x_action", "x_content", "x_feature", "x_page", "x_source"}) {
    if (const Json::Value* value = FindMember(param, key)) SetPropertyFromJson(key, *value, set);
  }
  const Json::Value* track = FindMember(param, "error_track");
  if (!track || !track->isObject()) return;
  for (auto member = track->begin(); member != track->end(); ++member) {
    SetPropertyFromJson(member.name(), *member, set);
  }
}

}  // namespace

std::wstring CBrowserScriptHandler::OnReportAnalytics(const std::wstring& paramText) {
  return AnswerOrFail([&] {
    Json::Value param;
    std::optional<std::string> event;
    if (ParseBridgeJson(paramText, param)) event = StringMember(param, "x_event_id");
    if (!event || event->empty()) return MakeAnswer(1, L"{}");
    if (IZentariFramework* host = GetFramework()) {
      // The host fills the set later, perhaps on another thread: nothing thrown may reach it.
      host->ReportAnalytics(event->c_str(), MakePropertiesCallback([param](PropertiesBase* set) {
                              try {
                                FillEventProperties(param, set);
                              } catch (...) {
                                // the event goes with what was set
                              }
                            }));
    }
    return MakeAnswer(0, L"{}");
  });
}
