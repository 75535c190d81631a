// Small routines on a browser control, for the UI thread; each does nothing for a null control.
#pragma once

#include <string>

namespace SOUI {
class SBaseBrowserEx;
}

void BrowserDetachClient(SOUI::SBaseBrowserEx* control);
// Loads the URL unless the control suppresses loads.
void BrowserLoadUrl(SOUI::SBaseBrowserEx* control, const wchar_t* url);
void BrowserRunScript(SOUI::SBaseBrowserEx* control, const wchar_t* script);
// Key "path" of section "WebResource" in the framework's configuration file; empty when missing,
// when there is no host or when the host names no configuration file.
std::wstring ReadWebResourcePath();
