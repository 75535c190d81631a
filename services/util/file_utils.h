// Files by narrow path (text in the ANSI code page): folders made on demand, whole-file reads and
// writes, existence, deletion, parent folder.
#pragma once

#include <string>
#include <vector>

#include "kit/sstring.h"

// True when the folder that would hold `file` exists or was created with all missing ancestors.
// False for a bare file name, or when that folder's path names something that is not a folder.
// Errors of the file system other than a missing path raise std::filesystem::filesystem_error.
bool EnsureDirectory(const char* file);

// Whether something exists at path; errors other than a missing path raise filesystem_error.
bool FileExistsA(const char* path);

// DeleteFileA: true when the file was deleted.
bool RemoveFileA(const char* path);

// The parent path of path ("C:\a\b.txt" -> "C:\a").
SOUI::SStringA GetParentFolderA(const char* path);

// The file's exact bytes followed by one zero byte (so the result also reads as a C text); empty
// when the file cannot be opened or read.
std::vector<char> ReadFileBytes(const char* path);

// Writes bytes to path (replacing the file), making its folder first. False when path names a folder
// (ends with "\"), the folder cannot be made or the file cannot be written completely.
bool WriteBytesToFile(const SOUI::SStringA& path, const std::vector<char>& bytes);

