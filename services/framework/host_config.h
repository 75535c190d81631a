// The framework's configuration file: the INI file the host names (IZentariFramework::
// GetConfigFilePath), read and written through the private-profile functions. Without a host, or
// with a host that names no file, there is no configuration: reads give the default and writes do
// nothing. An empty path never reaches the profile functions, which would take it for a file in
// the Windows folder.
#pragma once

#include <string>

// The host's configuration file; empty when there is none.
std::wstring HostConfigPath();
// The value of key in section (at most 259 characters), or the fallback.
std::wstring ReadHostConfigString(const wchar_t* section, const wchar_t* key, const wchar_t* fallback);
// The value read as an unsigned integer, as GetPrivateProfileIntW reads it, or the fallback.
unsigned ReadHostConfigInt(const wchar_t* section, const wchar_t* key, int fallback);
// Writes the value; false when there is no configuration file or the write failed.
bool WriteHostConfigString(const wchar_t* section, const wchar_t* key, const wchar_t* value);
