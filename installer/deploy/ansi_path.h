// Paths in the ANSI code page, for the interfaces that take narrow paths (the zip reader, narrow
// file streams). The conversion is explicit: this runtime's std::filesystem does not use the ANSI
// code page for narrow text.
#pragma once

#include <string>

// `path` in the ANSI code page. Throws std::range_error when a character has no exact form there
// (no best-fit replacement: a look-alike could name another file).
std::string AnsiPathFromWide(const std::wstring& path);

// `path` from the ANSI code page back to UTF-16: the name the system makes of a narrow path.
std::wstring WidePathFromAnsi(const std::string& path);
