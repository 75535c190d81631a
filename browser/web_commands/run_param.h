// The "runparam=" value of an address: URL-safe base64 of a JSON box text.
#pragma once

#include <string>

// From the first "runparam=" to the next "&", or to the end of the address; empty when there is
// none. A plain search: the value may be as long as the address.
std::wstring FindRunParam(const std::wstring& url);
// The bytes of a value: "-" and "_" read as "+" and "/", other characters outside the base64
// alphabet skipped, a NUL ends it.
std::string DecodeRunParam(const std::wstring& value);
