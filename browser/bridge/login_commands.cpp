// UserLogin and RewardPaymentSuccess: notifications posted to the host.
#include <algorithm>
#include <memory>

#include "browser/bridge/bridge_json.h"
#include "browser/bridge/module_params.h"
#include "browser/bridge/script_handler.h"
#include "framework/async_run.h"
#include "framework/framework_host.h"

namespace {

// The record from an object parameter; login_from 9 when the parameter is not an object.
bool FillLoginRecord(const std::wstring& paramText, ZTModuleParamLoginRegistInfo& record) {
  Json::Value param;
  if (!ParseBridgeJson(paramText, param)) {
    record.login_from = 9;
    return false;
  }
  const auto readInt = [&](const char* key, int32_t& field) {
    const Json::Value* member = FindMember(param, key);
    if (member && member->isInt()) field = member->asInt();
  };
  readInt("login_from", record.login_from);
  readInt("login_page", record.login_page);
  readInt("login_mode", record.login_mode);
  if (std::optional<std::string> code = StringMember(param, "bind_code")) {
    const std::wstring text = WideFromUtf8(*code);
    size_t length = std::min<size_t>(text.size(), ZTModuleParamLoginRegistInfo::kBindCodeSize - 1);
    // A cut never parts a surrogate pair.
    if (length < text.size() && length > 0 && IS_HIGH_SURROGATE(text[length - 1])) --length;
    text.copy(record.bind_code, length);
    record.bind_code[length] = L'\0';
  }
  return true;
}

}  // namespace

std::wstring CBrowserScriptHandler::OnUserLogin(const std::wstring& paramText) {
  return AnswerOrFail([&] {
    auto record = std::make_unique<ZTModuleParamLoginRegistInfo>();
    const int code = FillLoginRecord(paramText, *record) ? 0 : 1;
    // The record lives until the host has handled the notification; a completion that is cancelled
    // instead of run frees it as well.
    ZTModuleParamBase* posted = record.get();
    const auto free = [posted] { delete posted; };
    IZentariAsyncRun* completion = MakeAsyncRun(free, free);
    record.release();
    if (IZentariFramework* host = GetFramework()) {
      host->PostNotify(NOTIFY_USER_LOGIN.kind, NOTIFY_USER_LOGIN.id, reinterpret_cast<LPARAM>(posted), completion);
    } else {
      completion->Run();
    }
    return MakeAnswer(code, L"{}");
  });
}

std::wstring CBrowserScriptHandler::OnRewardPaymentSuccess(const std::wstring&) {
  return AnswerOrFail([] {
    if (IZentariFramework* host = GetFramework()) {
      host->PostNotify(NOTIFY_REWARD_PAYMENT.kind, NOTIFY_REWARD_PAYMENT.id, kRewardPaymentParameter, nullptr);
    }
    return MakeAnswer(0, L"{}");
  });
}
