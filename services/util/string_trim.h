// Trimming, in place. "Spaces" are U+0020 only; "white space" is the runtime library's class
// (space, tab, line feed, vertical tab, form feed, carriage return).
#pragma once

#include <string>

void TrimSpacesA(std::string& s);  // U+0020 at both ends
void TrimSpacesW(std::wstring& s);
void TrimLeftA(std::string& s);    // leading white space
void TrimLeftW(std::wstring& s);
void TrimRightA(std::string& s);   // trailing white space
void TrimRightW(std::wstring& s);
void TrimA(std::string& s);        // white space at both ends
void TrimW(std::wstring& s);
void RemoveSpacesA(std::string& s);  // every U+0020 anywhere
