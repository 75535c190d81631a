// Counting what the clean worker will delete.
#pragma once

#include <windows.h>

#include <string>

// The number of files and links in `folder` and its subfolders, which is what the clean worker
// deletes one by one (folder links are counted, not entered). 0 when the folder does not exist;
// a folder that cannot be listed adds nothing.
int CountRegularFiles(const std::wstring& folder);
