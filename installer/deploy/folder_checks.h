// Questions about folders that the deploy manager asks before it touches anything.
#pragma once

#include <string>

// True when something (a folder, a file, a link) exists at `path`. An error counts as absent.
bool PathExists(const std::wstring& path);

// `path` made absolute against the current folder (GetFullPathNameW); `path` itself when that fails.
std::wstring AbsolutePath(const std::wstring& path);
