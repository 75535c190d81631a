// Copies a folder tree.
#pragma once

#include <filesystem>

// Copies every file and subfolder of source into destination (made with all missing ancestors),
// overwriting files of the same name and keeping other files there. Links to folders are followed,
// but a folder that is already being copied further up (a link back into the tree) is left out, so
// the copy always ends. Nothing is reported: a file that cannot be copied ends the copy of its
// folder; the copy of the folders above it goes on; what was copied stays.
void CopyFolder(const std::filesystem::path& source, const std::filesystem::path& destination);
