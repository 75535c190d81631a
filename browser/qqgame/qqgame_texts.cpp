/*
 * Builds the replies, callback scripts and argument texts from fixed formats. Free text passes
 * through the escaper for the place it lands in: JsonStringContents inside double quotes,
 * ScriptStringContents inside single quotes. The argument builders insert keys and channels as
 * given, so callers must run IsAppKey first.
 */
#include "browser/qqgame/qqgame_texts.h"

#include <fmt/xchar.h>

#include "browser/dialogs/page_scripts.h"

namespace qqgame {

namespace {

// Leading zeros are refused because JSON has no such numbers: "0" and "120" pass, "012" and empty
// text do not.
bool IsPlainNumber(const std::wstring& text) {
  if (text.empty() || (text.size() > 1 && text[0] == L'0')) return false;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
  }
  return true;
}

}  // namespace

std::wstring UserIdText(uint64_t user) { return fmt::format(L"{}", user); }

bool IsAppKey(const std::wstring& text) {
  if (text.empty() || text.size() > 64) return false;
  // The ranges are spelled out, so letters outside ASCII are refused whatever the locale.
  for (wchar_t c : text) {
    const bool allowed = (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
                         c == L'_' || c == L'-';
    if (!allowed) return false;
  }
  return true;
}

std::wstring HallReply(int code, const std::wstring& message) {
  // Doubled braces are fmt's escape for a literal one: code 0 with "ok" gives
  // {"code":0,"message":"ok"}.
  return fmt::format(L"{{\"code\":{},\"message\":\"{}\"}}", code, JsonStringContents(message));
}

std::wstring HallCallback(int code, const std::wstring& data) {
  return fmt::format(L"window.ZTStore.getDownloadStatus({{code:{},data:'{}'}})", code, ScriptStringContents(data));
}

std::wstring HallStartArguments(uint64_t user) {
  return fmt::format(L"/START /CID MAIN_ID:{} SUB_ID:{}", kHallChannel, user);
}

std::wstring HallInstallerArguments(uint64_t user) {
  return fmt::format(L"MainStartCID:{} SubStartCID:{}", kHallChannel, user);
}

std::wstring AppReply(const std::wstring& key, int code, const std::wstring& message) {
  const std::wstring id = IsPlainNumber(key) ? key : L"\"" + JsonStringContents(key) + L"\"";
  return fmt::format(L"{{\"id\":{},\"code\":{},\"message\":\"{}\"}}", id, code, JsonStringContents(message));
}

std::wstring AppCallback(const std::wstring& key, int code, const std::wstring& data) {
  // A script may read a bare 012 as octal 10, so such a key goes in quoted.
  const std::wstring id = IsPlainNumber(key) ? key : L"'" + ScriptStringContents(key) + L"'";
  return fmt::format(L"window.ZTStore.getAppsDownloadStatus({{id:{},code:{},data:'{}'}})", id, code,
                     ScriptStringContents(data));
}

std::wstring AppLauncherArguments(const std::wstring& key, const std::wstring& channel, uint64_t user) {
  // The channel fills two fields, ChannelID and MainStartCID.
  return fmt::format(L"AppID={} ChannelID={} MainStartCID={} SubStartCID={}", key, channel, channel, user);
}

std::wstring AppInstallerArguments(const std::wstring& channel, uint64_t user) {
  return fmt::format(L"/MainStartCID={} /SubStartCID={}", channel, user);
}

}  // namespace qqgame
