// Script modules. The application holds one script factory (SApplication::SetScriptFactory); a
// factory makes script modules, each with an interpreter state of its own (no layout runs scripts).
#pragma once

#include <cstddef>

#include "kit/ref.h"
#include "kit/sstring.h"

namespace SOUI {

class IScriptModule : public SObjRef {
 public:
  // The language of the module ("lua").
  virtual SStringW GetIdentifier() const = 0;
};

class IScriptFactory : public SObjRef {
 public:
  // A new module (one reference handed over), or false.
  virtual BOOL CreateScriptModule(IScriptModule** out) = 0;
};

// The Lua 5.4 script factory (library tallisko_kit_lua). Hands over one reference.
BOOL CreateScriptFactoryLua(IScriptFactory** out);

}  // namespace SOUI
