// The process-wide framework host: the main window publishes itself here while it lives.
#pragma once

#include "framework/zentari_framework.h"

// The host, or null while none lives (before the main window is made, after it is gone, and in a
// program whose main window is no host). Callers treat null like a host without a main window.
IZentariFramework* GetFramework();
// The host publishes itself when it is constructed and sets null before it is torn down.
void SetFramework(IZentariFramework* host);
