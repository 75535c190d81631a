// Text of a Windows error code for error messages.
#pragma once

#include <string>

// "<code>:<the system's message text>"; codes 2100-2999 are looked up in netmsg.dll as well.
// The message text comes without line breaks; only "<code>:" when the system has no text for it.
std::string FormatWindowsError(unsigned long code);
