// Which pages the browser dialogs take commands from: the script bridge's queries and the web
// commands of process messages are answered only for the main frame of an https document whose
// origin is one of the build's trusted hosts ("https://" + host[:port], compared literally). Any
// other page, a child frame of a trusted page, or an http page is refused.
#pragma once

#include "engine/cef_types.h"

bool IsTrustedPage(const scoped_refptr<CefFrame>& frame);
// The same test on a document's parts.
bool IsTrustedOrigin(bool mainFrame, const std::wstring& origin);
