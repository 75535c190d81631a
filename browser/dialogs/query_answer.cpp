/*
 * Reads the result code from an answer's JSON, rewriting the caller's string only when parsing
 * fails; a non-integer code counts as 0.
 */
#include "browser/dialogs/query_answer.h"

#include "browser/bridge/bridge_json.h"
#include "browser/bridge/script_handler.h"

int AnswerCode(std::wstring& answer) {
  Json::Value root;
  if (!ParseBridgeJsonAnyRoot(Utf8FromWide(answer), root)) {
    answer = CBrowserScriptHandler::MakeAnswer(1, L"{}");
    return 1;
  }
  if (root.isObject() && root.isMember("code") && root["code"].isInt()) return root["code"].asInt();
  return 0;
}
