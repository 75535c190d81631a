#include "browser/bridge/script_handler.h"

#include "browser/bridge/bridge_json.h"

namespace {

// What a query asks for: the command's name and its parameter as compact JSON text.
struct BridgeQuery {
  std::wstring name;       // empty when "func_name" is missing or not a string
  std::wstring paramText;  // empty when "param_list" is missing or null
};

// False when the query is not a JSON object.
bool ReadQuery(const std::wstring& query, BridgeQuery& out) {
  Json::Value root;
  if (!ParseBridgeJson(query, root)) return false;
  if (std::optional<std::string> name = StringMember(root, "func_name")) out.name = WideFromUtf8(*name);
  const Json::Value* param = FindMember(root, "param_list");
  if (param && !param->isNull()) out.paramText = WideFromUtf8(CompactJson(*param, false));
  return true;
}

// The answer's integer "code", 0 when it has none; nothing when the answer is not JSON.
std::optional<int> AnswerCode(const std::wstring& answer) {
  Json::Value root;
  if (!ParseBridgeJsonAnyRoot(Utf8FromWide(answer), root)) return std::nullopt;
  const Json::Value* code = FindMember(root, "code");
  return code && code->isInt() ? code->asInt() : 0;
}

}  // namespace

CBrowserScriptHandler::CBrowserScriptHandler() {
  // Each entry calls the virtual handler, so a dialog's override is what runs.
#define BRIDGE_TABLE_ENTRY(name) \
  commands_.emplace(L## #name, [this](const std::wstring& paramText) { return On##name(paramText); });
  BRIDGE_COMMANDS(BRIDGE_TABLE_ENTRY)
#undef BRIDGE_TABLE_ENTRY
}

CBrowserScriptHandler::~CBrowserScriptHandler() = default;

void CBrowserScriptHandler::AddHook(const std::wstring& name, Hook hook) { hooks_[name] = std::move(hook); }

std::wstring CBrowserScriptHandler::MakeAnswer(int code, const std::wstring& payload) {
  return L"{\"code\":" + std::to_wstring(code) + L",\"message\":" + (payload.empty() ? L"{}" : payload) + L"}";
}

int CBrowserScriptHandler::Dispatch(const std::wstring& query, bool onUIThread, std::wstring& answer) {
  try {
    BridgeQuery q;
    if (ReadQuery(query, q)) {
      const auto hook = q.name.empty() ? hooks_.end() : hooks_.find(q.name);
      if (hook != hooks_.end()) return hook->second(q.paramText, onUIThread, answer);
      if (!onUIThread) return kNeedsUIThread;
      answer = RunCommand(query);
      if (std::optional<int> code = AnswerCode(answer)) return *code;
    }
  } catch (...) {
    // a hook that threw, or no memory: answered as a failure below
  }
  answer = AnswerOrFail([] { return MakeAnswer(1, L"{}"); });
  return 1;
}

std::wstring CBrowserScriptHandler::RunCommand(const std::wstring& query) {
  return AnswerOrFail([&] {
    BridgeQuery q;
    if (!ReadQuery(query, q) || q.name.empty()) return MakeAnswer(1, L"{}");
    const auto command = commands_.find(q.name);
    return command == commands_.end() ? MakeAnswer(1, L"{}") : command->second(q.paramText);
  });
}
