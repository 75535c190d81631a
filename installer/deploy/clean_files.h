// Helpers of the clean worker: counting what it will delete, and its diagnostics.
#pragma once

#include <windows.h>

#include <string>

// The number of files and links in `folder` and its subfolders, which is what the clean worker
// deletes one by one (folder links are counted, not entered). 0 when the folder does not exist;
// a folder that cannot be listed adds nothing.
int CountRegularFiles(const std::wstring& folder);

// Writes "Tallisko clean-up: <what>" to the debugger output, with the text of `error` when given.
void DebugOutput(const std::wstring& what, DWORD error = 0);
