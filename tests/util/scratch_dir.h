// A fresh, empty folder per test under the build's test-out folder, and helpers on real files.
#pragma once

#include <string>

namespace scratch {

// <build>\test-out\<suite>.<test>, emptied first.
std::wstring FreshDir();
void WriteFile(const std::wstring& path, const std::string& bytes);
std::string ReadFile(const std::wstring& path);  // empty when missing
bool Exists(const std::wstring& path);
// The tree with Unix links that make-links.sh builds before the tests (Wine cannot make links).
std::wstring LinkTree();
std::string Narrow(const std::wstring& w);  // ANSI code page, for the narrow-path routines

// Linux's name for a Windows path (Wine's own mapping); empty when there is none.
std::string UnixPath(const std::wstring& path);
// Starts `/bin/sh -c script` as a Linux program, which no Windows handle's sharing restrains. Wine
// gives no handle to wait on for it: what it did shows in the files it touches. The script must not
// hold a double quote.
bool StartShell(const std::string& script);

}  // namespace scratch
