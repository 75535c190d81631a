// Fixed numeric ids of the named controls of the main window and the message box.
#pragma once

#include "kit/values.h"

// Each id is kNamedIdBase plus the control's place in the list of the installer's named controls.
inline constexpr int kNamedIdBase = 65536;
inline constexpr int kNamedIdCount = 26;

// The table handed to SApplication::InitXmlNamedID, stored sorted by name (code-unit order).
extern const SOUI::SNamedID kNamedIds[kNamedIdCount];
