// printf-style formatting into a standard string (the C runtime's rules: "%s" in a wide format is a
// wide string, "%I64d" works). Formats are the program's own literals, never outside text.
#pragma once

#include <string>

// Empty for a null format, an empty output or a format the runtime cannot measure.
std::string FormatStringA(const char* format, ...);
std::wstring FormatStringW(const wchar_t* format, ...);
