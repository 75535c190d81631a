// RequestParam: {"request_type": bits}: what the page may know of the client, as string members.
//   1: the URL manager's query pairs (kinds 2 and 3); 2: the user (login_id, user_id, user_type);
//   4: statistics (stat_game, stat_tool); 8: netbar_type.
#include <climits>
#include <cstdint>
#include <cwchar>

#include "browser/bridge/bridge_json.h"
#include "browser/bridge/script_handler.h"
#include "browser/bridge/shared_values.h"
#include "framework/zentari_services.h"
#include "util/string_split.h"

namespace {

// The manager's text of that kind; empty when it has none.
std::wstring UrlParamText(IZentariUrlManager& manager, int kind) {
  const int length = manager.GetUrlParams(kind, nullptr, 0);
  if (length <= 0 || length == INT_MAX) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  manager.GetUrlParams(kind, text.data(), length + 1);
  text.resize(wcsnlen(text.c_str(), static_cast<size_t>(length)));  // never past the length asked for
  return text;
}

// name=value pieces of the joined kind-2 and kind-3 texts, split at "&" and at each piece's first
// "="; pieces without "=" are skipped, nothing is decoded, a later name wins.
void AddUrlParams(Json::Value& answer) {
  IZentariUrlManager* manager = FindService<IZentariUrlManager>();
  if (!manager) return;
  const std::string joined = Utf8FromWide(UrlParamText(*manager, 2) + UrlParamText(*manager, 3));
  for (const std::string& piece : SplitStringA(joined, "&")) {
    const size_t equals = piece.find('=');
    if (equals != std::string::npos) answer[piece.substr(0, equals)] = piece.substr(equals + 1);
  }
}

void AddUser(Json::Value& answer) {
  answer["login_id"] = Utf8FromWide(SharedText(L"UserName"));
  answer["user_id"] = std::to_string(SharedNumber<uint64_t>(L"UserId"));
  answer["user_type"] = std::to_string(SharedNumber<int32_t>(L"UserAccountType"));
}

void AddNetbar(Json::Value& answer) {
  IZentariAuthorityManager* authority = FindService<IZentariAuthorityManager>();
  answer["netbar_type"] = authority && authority->CheckAuthority(1) != 0 ? "1" : "0";
}

}  // namespace

std::wstring CBrowserScriptHandler::OnRequestParam(const std::wstring& paramText) {
  return AnswerOrFail([&] {
    int bits = 1;
    Json::Value param;
    if (ParseBridgeJson(paramText, param)) {
      if (const Json::Value* type = FindMember(param, "request_type")) bits = LenientInt(*type).value_or(1);
    }
    Json::Value answer;  // null until a member is added
    if (bits & 1) AddUrlParams(answer);
    if (bits & 2) AddUser(answer);
    if (bits & 4) {
      const uint32_t game = gameId_ ? static_cast<uint32_t>(gameId_) : SharedNumber<uint32_t>(L"ChooseGameID");
      answer["stat_game"] = std::to_string(game);
      answer["stat_tool"] = std::to_string(statTool_);
    }
    if (bits & 8) AddNetbar(answer);
    return MakeAnswer(0, WideFromUtf8(CompactJson(answer, true)));
  });
}
