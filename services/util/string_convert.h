// Conversions between UTF-8, UTF-16 and the system's code pages.
#pragma once

#include <windows.h>

#include <string>

// UTF-8 <-> UTF-16 with one code unit per character (UCS-2): a character outside the Basic
// Multilingual Plane, a surrogate, or malformed UTF-8 raises std::range_error("bad conversion").
std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);

// The system's conversions with the given code page and flags 0. A null text gives an empty string;
// a conversion the system refuses raises std::system_error with the Windows error. The pointer forms
// stop at the terminator; the string forms convert every unit, zeros included.
std::string WideToNarrow(const wchar_t* text, UINT codePage);
std::string WideToNarrow(const std::wstring& text, UINT codePage);
std::wstring NarrowToWide(const char* text, UINT codePage);
std::wstring NarrowToWide(const std::string& text, UINT codePage);

// UTF-8 <-> the ANSI code page, through UTF-16.
std::string Utf8ToAcp(const std::string& utf8);
std::string AcpToUtf8(const std::string& acp);

// The two system calls behind every conversion of this folder. length -1 means "up to the
// terminator" (which is not part of the result). Raise std::system_error when the system refuses.
std::string WideToMultiByte(const wchar_t* text, int length, UINT codePage, DWORD flags);
std::wstring MultiByteToWide(const char* text, int length, UINT codePage);
