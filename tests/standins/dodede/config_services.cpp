// The stand-in's services that answer from its settings file: the general configuration, the game
// manager and the authority manager.
#include <string>

#include "../common/call_record.h"
#include "services.h"
#include "settings.h"

namespace standin {

namespace {

constexpr int kGeneralScope = -1;

class GeneralConfigImpl final : public IZentariGeneralConfig {
 public:
  // Takes back what GetValue returned, so that the memory is released by the module that handed it
  // out; null is harmless to delete[].
  void FreeValue(wchar_t* value) override { delete[] value; }

  wchar_t* GetValue(int scope, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) override {
    Record("IZentariGeneralConfig.GetValue " + std::to_string(scope) + " " + Utf8(section) + " " + Utf8(key));
    // Another scope gets null even when a fallback was given. In the general scope the setting
    // comes first, then a copy of the fallback, never the caller's own pointer, since the result
    // goes to FreeValue.
    if (scope != kGeneralScope) return nullptr;
    if (const std::optional<std::wstring> value = Setting(section, key)) return CopyText(*value);
    return fallback ? CopyText(fallback) : nullptr;
  }
};

class GameManagerImpl final : public IZentariGameManager {
 public:
  bool GetClientVersion(wchar_t* buffer, int capacity) override {
    Record("IZentariGameManager.GetClientVersion " + std::to_string(capacity));
    const std::optional<std::wstring> version = Setting(L"GameManager", L"ClientVersion");
    // The capacity counts characters and must leave room for the terminating null: "1.2.3" needs
    // 6, and with 5 the call fails and leaves the buffer untouched.
    if (!buffer || !version || static_cast<int>(version->size()) >= capacity) return false;
    version->copy(buffer, version->size());
    buffer[version->size()] = L'\0';
    return true;
  }
};

class AuthorityManagerImpl final : public IZentariAuthorityManager {
 public:
  int CheckAuthority(int kind) override {
    Record("IZentariAuthorityManager.CheckAuthority " + std::to_string(kind));
    // The kind becomes part of the key: 3 reads "Kind3" in the section AuthorityManager.
    return SettingInt(L"AuthorityManager", (L"Kind" + std::to_wstring(kind)).c_str(), 0);
  }
};

}  // namespace

IZentariGeneralConfig* GeneralConfig() {
  // Built on the first call and shared by all later ones; the caller must not delete it.
  static GeneralConfigImpl config;
  return &config;
}

IZentariGameManager* GameManager() {
  static GameManagerImpl manager;
  return &manager;
}

IZentariAuthorityManager* AuthorityManager() {
  static AuthorityManagerImpl manager;
  return &manager;
}

}  // namespace standin
