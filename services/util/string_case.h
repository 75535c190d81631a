// Case changes in place, by the runtime library's mappings. The program never changes the
// runtime's locale, so only the ASCII letters change; other bytes and units stay as they are.
#pragma once

#include <string>

std::string& ToLowerA(std::string& s);    // tolower of each byte
std::string& ToUpperA(std::string& s);    // toupper of each byte
std::wstring& ToLowerW(std::wstring& s);  // towlower of each unit
std::wstring& ToUpperW(std::wstring& s);  // towupper of each unit

void LowerCaseA(std::string& s);   // towlower of each byte
void UpperCaseA(std::string& s);   // toupper of each byte
void LowerCaseW(std::wstring& s);  // towlower of each unit
void UpperCaseW(std::wstring& s);  // toupper of each unit up to 255; units above stay
