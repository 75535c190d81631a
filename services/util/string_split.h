// Splitting at a delimiter text and replacing every occurrence of a text.
#pragma once

#include <string>
#include <vector>

// Pieces between delimiters, empty ones kept, except that a trailing delimiter adds no empty last
// piece: "a,,b" -> a, "", b; ",a" -> "", a; "a,b," -> a, b; "," -> ""; "" -> nothing.
// An empty delimiter gives the whole text as one piece (nothing for an empty text).
std::vector<std::string> SplitStringA(const std::string& text, const std::string& delimiter);
std::vector<std::wstring> SplitStringW(const std::wstring& text, const std::wstring& delimiter);

// Replaces every occurrence of from with to, left to right; inserted text is never searched
// again ("aaaa", "aa" -> "a" gives "aa"). An empty from changes nothing. Returns target.
std::string& ReplaceAllA(std::string& target, const std::string& from, const std::string& to);
std::wstring& ReplaceAllW(std::wstring& target, const std::wstring& from, const std::wstring& to);
