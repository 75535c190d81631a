// What the framework host's shared store says of the logged-in user, read safely: a wide text is
// read within its byte count (an odd or unterminated value is never read past), numbers only when
// they have their exact size. Missing values are empty or 0. Any thread.
#pragma once

#include <cstdint>
#include <string>

// A wide text value ("UserToken", "UserName"): its text up to its first NUL.
std::wstring ReadSharedText(const wchar_t* key);
// A 4- or 8-byte value; 0 when missing or of another size.
int32_t ReadSharedInt32(const wchar_t* key);
int64_t ReadSharedInt64(const wchar_t* key);
uint32_t ReadSharedUInt32(const wchar_t* key);
uint64_t ReadSharedUInt64(const wchar_t* key);
