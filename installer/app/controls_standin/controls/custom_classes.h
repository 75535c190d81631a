// Stand-in until the custom controls are merged: registers nothing.
#pragma once

#include "kit/factory.h"

inline void RegisterCustomControls(SOUI::SObjectFactoryMgr&) {}
