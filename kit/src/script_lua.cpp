// The Lua 5.4 script module: one interpreter state per module, with Lua's standard libraries.
#include <lua.hpp>

#include "kit/log.h"
#include "kit/script.h"

namespace SOUI {
namespace {

class SScriptModuleLua : public IScriptModule {
 public:
  SScriptModuleLua() : m_state(luaL_newstate()) {
    if (m_state) luaL_openlibs(m_state);
  }
  ~SScriptModuleLua() override {
    if (m_state) lua_close(m_state);
  }
  bool ok() const { return m_state != nullptr; }

  SStringW GetIdentifier() const override { return L"lua"; }

  BOOL ExecuteScriptBuffer(const char* buffer, size_t length) override {
    if (!buffer) return FALSE;
    if (luaL_loadbuffer(m_state, buffer, length, "script") != LUA_OK || lua_pcall(m_state, 0, 0, 0) != LUA_OK) {
      const char* error = lua_tostring(m_state, -1);
      SLOG_FMTW(L"script failed: %hs", error ? error : "(no message)");
      lua_pop(m_state, 1);
      return FALSE;
    }
    return TRUE;
  }

 private:
  lua_State* m_state;
};

class SScriptFactoryLua : public IScriptFactory {
 public:
  BOOL CreateScriptModule(IScriptModule** out) override {
    if (!out) return FALSE;
    auto* module = new SScriptModuleLua;
    if (!module->ok()) {
      module->Release();
      *out = nullptr;
      return FALSE;
    }
    *out = module;
    return TRUE;
  }
};

}  // namespace

BOOL CreateScriptFactoryLua(IScriptFactory** out) {
  if (!out) return FALSE;
  *out = new SScriptFactoryLua;
  return TRUE;
}

}  // namespace SOUI
