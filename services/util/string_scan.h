// Character tests and the small scanners used on URL query texts. They match plain text: they
// neither decode nor anchor to the query part, so they are no ground for security decisions.
#pragma once

#include <string>

// False for null or empty text; true when every character is a decimal digit.
bool IsAllDigitsA(const char* text);
bool IsAllDigitsW(const wchar_t* text);

// Position just past the run of digits (letters and digits for AlnumRunEndA) that starts at 0, or,
// with afterEquals, just after the first "=" (0 when there is none). "id=123&x", true -> 6.
int DigitRunEndA(const char* text, bool afterEquals);
int AlnumRunEndA(const char* text, bool afterEquals);

// The first occurrence of pattern in url when it is preceded by "&", "?" or "#"; null otherwise
// (also when that first occurrence begins the url: later occurrences are not examined).
const char* FindUrlParamA(const char* url, const char* pattern);
const wchar_t* FindUrlParamW(const wchar_t* url, const wchar_t* pattern);

// The value of name in url, from the first "?name=", else "&name=", else "#name=", up to the next
// "&" or "#" or the end; not decoded. found (when given) tells whether the parameter was there.
std::wstring GetUrlQueryValue(const std::wstring& url, const std::wstring& name, bool* found = nullptr);
