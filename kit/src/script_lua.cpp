// The Lua 5.4 script module: one interpreter state per module, with Lua's standard libraries.
#include <lua.hpp>

#include "kit/script.h"

namespace SOUI {
namespace {

class SScriptModuleLua : public IScriptModule {
 public:
  // A constructor cannot return failure, and luaL_newstate gives null when memory runs out, so the
  // state may stay null. The factory checks ok() before handing the module out.
  SScriptModuleLua() : m_state(luaL_newstate()) {
    if (m_state) luaL_openlibs(m_state);
  }
  ~SScriptModuleLua() override {
    if (m_state) lua_close(m_state);
  }
  bool ok() const { return m_state != nullptr; }

  SStringW GetIdentifier() const override { return L"lua"; }

 private:
  lua_State* m_state;
};

class SScriptFactoryLua : public IScriptFactory {
 public:
  BOOL CreateScriptModule(IScriptModule** out) override {
    if (!out) return FALSE;
    auto* module = new SScriptModuleLua;
    // A module without a state is released here and the caller's pointer is cleared, so a failed
    // call leaves nothing to free.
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
