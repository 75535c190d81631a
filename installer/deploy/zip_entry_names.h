// How the package's entry names become paths in the install folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// When `entry_name`'s last part (after the last "/") is "Tallisko.exe" in any ASCII letter case:
// the folder part of the name up to and including its last "/" (empty for a name without one).
// Otherwise nothing.
std::optional<std::string> ProductPrefixOf(std::string_view entry_name);

// `entry_name` without `prefix` at its front, when it begins with it; unchanged otherwise.
std::string CutPrefix(std::string_view entry_name, std::string_view prefix);

// True for a name that would lead outside the folder it is unpacked into: an absolute path (a
// leading "/" or "\", or a drive letter and a colon) or one with a ".." part between separators
// ("/" or "\"), at the start or at the end.
bool IsEscapingEntryName(std::string_view name);
