// Handing a page's URL to the host's URL manager to open outside the program.
#pragma once

#include <string>

// Opens an http or https URL through IZentariUrlManager::OpenExternal; nothing for another scheme,
// an empty URL or a host without the manager.
void OpenUrlOutside(const std::wstring& url);
