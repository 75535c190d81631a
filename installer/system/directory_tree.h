// Best-effort removal of a folder with everything in it.
#pragma once

#include <string>

// Deletes what can be deleted inside `folder`, depth first (files that cannot be deleted, such as
// read-only ones, stay), then the folder itself. Each folder is checked and listed through one
// handle: a link, inside or given as `folder` itself, is removed as a link where the system
// allows it, otherwise left, and what it points to is never entered. True only when the folder
// itself is gone at the end; false for a missing folder or a file.
bool DeleteDirectoryTree(const std::wstring& folder);
