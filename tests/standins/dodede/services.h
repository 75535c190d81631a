// The framework services the stand-in hands out through ZentariGetInterface, by interface name:
// small but real. Each call is recorded in the stand-in's call record ("<interface>.<operation>
// <arguments>"); the values come from the settings file beside the DLL (settings.h).
#pragma once

#include "framework/zentari_services.h"

namespace standin {

// The service of that interface name, or null.
void* FindService(const wchar_t* name);

// The URL manager: outside URLs (http and https only) go to the shell, unless [UrlManager]
// OpenExternal=record, which only records what the shell would have been asked. Translate,
// HandleUrl, Params2 and Params3 give the answers of TranslateUrl, HandleUrl and GetUrlParams.
IZentariUrlManager* UrlManager();
// The network service: tasks run one after another on the service's own thread; downloads go over
// https only, through the project's HTTP client (certificate and host name verified).
IZentariNetworkService* NetworkService();
// [GameManager] ClientVersion.
IZentariGameManager* GameManager();
// [AuthorityManager] Kind<n>: the answer for kind n (0 when missing).
IZentariAuthorityManager* AuthorityManager();
// Scope -1: any section and key of the settings file.
IZentariGeneralConfig* GeneralConfig();

}  // namespace standin
