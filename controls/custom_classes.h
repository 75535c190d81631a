// Registration of the program's own window and skin classes with the kit.
#pragma once

#include "kit/factory.h"

// Registers, in this order and without replacing a class already registered under the same name and
// type: "buttonex", "roundWnd", "check2", "checkex" (windows), "vscrollbar", "buttonex" (skins).
void RegisterCustomControls(SOUI::SObjectFactoryMgr& mgr);
