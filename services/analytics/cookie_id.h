// The run's cookie id: a fresh GUID as 36 upper-case hexadecimal digits and hyphens, no braces.
#pragma once

#include <string>

// Formats a new GUID into the process-wide cookie buffer and returns the buffer's text. When no GUID
// can be made the buffer keeps its earlier text, which is empty before the first success.
std::string MakeCookieId();
