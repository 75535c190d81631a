// Best-effort removal of a folder with everything in it.
#pragma once

#include <string>

// Deletes what can be deleted inside `folder`, depth first (files that cannot be deleted, such as
// read-only ones, stay), then the folder itself. A link inside is removed as a link; what it points
// to is never entered. True only when the folder itself is gone at the end; false for a missing
// folder.
bool DeleteDirectoryTree(const std::wstring& folder);
