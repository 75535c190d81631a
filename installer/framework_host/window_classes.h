// Window classes that framework modules register with the kit through the host, counted by name:
// the kit's registration stays while any user holds it. UI thread only.
#pragma once

#include <map>

#include "kit/factory.h"

class WindowClassCounts {
 public:
  // Counts the factory's class and registers it with the kit unless one is registered already;
  // the kit's answer.
  bool Register(SOUI::SObjectFactoryMgr& kit, const SOUI::IObjectFactory& factory);
  // Drops one count; the last one unregisters the class from the kit (its answer). False when the
  // class was not counted or other users still hold it.
  bool Unregister(SOUI::SObjectFactoryMgr& kit, const SOUI::IObjectFactory& factory);

 private:
  std::map<SOUI::SStringW, int> counts_;
};
