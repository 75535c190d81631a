// The window kit of the browser dialogs' host program: set up as the installer sets it up (its
// resources, skins, colours and fonts, which this program carries too), then the browser control
// and the host's own skins.
#pragma once

#include <windows.h>

#include "app/soui_engine.h"

// SetUpWindowKit, then the class "SBaseBrowserEx" and the skins of "values:browser_host_skin".
// Returns SetUpWindowKit's result; nothing more is done when it fails.
int SetUpHostKit(SOUIEngine& engine, HINSTANCE instance);
