// Registration of the program's own window and skin classes with the kit.
#pragma once

#include "kit/factory.h"

// Registers, in this order and without replacing a class already registered under the same name and
// type: "shellnotifyicon", "buttonex", "roundWnd", "SPathViewEx", "check2", "radioex", "checkex"
// (windows), "vscrollbar", "buttonex" (skins). The radio boxes "radio2" (the base of "radioex") and
// "radio3" are not registered: layouts cannot create them.
void RegisterCustomControls(SOUI::SObjectFactoryMgr& mgr);
