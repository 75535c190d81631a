// GetClientInfo: the client's version from the host's game manager.
#include "browser/bridge/bridge_json.h"
#include "browser/bridge/script_handler.h"
#include "framework/zentari_services.h"

std::wstring CBrowserScriptHandler::OnGetClientInfo(const std::wstring&) {
  return AnswerOrFail([] {
    std::wstring version;
    if (IZentariGameManager* games = FindService<IZentariGameManager>()) {
      constexpr int kCapacity = 260;
      wchar_t buffer[kCapacity] = {};
      if (games->GetClientVersion(buffer, kCapacity)) {
        buffer[kCapacity - 1] = L'\0';
        version = buffer;
      }
    }
    // Written as a JSON string, so quotes and backslashes in the version stay inside it.
    Json::Value payload(Json::objectValue);
    payload["version"] = Utf8FromWide(version);
    return MakeAnswer(0, WideFromUtf8(CompactJson(payload, false)));
  });
}
