// Reading the product's password-protected zip package. Paths are narrow texts in the ANSI code
// page; entry names are UTF-8 in the archive.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Unpacks every entry of `zip_file` into `folder` with the package password. When one entry's
// base name is "Tallisko.exe" (any ASCII case; the first such entry counts), its folder part is cut
// from the front of every entry name that begins with it, so the program and its companions land
// directly in `folder`; the prefix folder's own entry is skipped. Before each entry,
// `on_entry(percent)` (may be empty) is called with 100 * (entries begun) / (entries); false stops
// the extraction. True only when every entry was written completely and checked: an escaping name
// (absolute, or with a ".." part), a wrong password, damaged data, a CRC mismatch, a file that
// cannot be created or written, a link inside `folder` on the way to a file or folder (nothing is
// written through it), or a stop gives false, keeping what was written so far except the file of
// the failed entry, which is removed. Whether an entry is a folder is decided from its own name
// (ending in "/"), before the name is converted to the ANSI code page.
bool ExtractZipToFolder(const char* zip_file, const char* folder, const std::function<bool(int)>& on_entry);

// Appends the current entry's data of the open archive `zip` (an unzFile) to `out`, decrypting
// with `password` (null for none). True when the whole entry was read and its checksum matched.
bool ReadCurrentZipEntry(void* zip, const char* password, std::vector<std::uint8_t>& out);

// Appends the data of the first entry named `entry_name` (ASCII letter case ignored; names of 256
// bytes or more are refused) of `zip_file` to `out`. True when it was found and read.
bool ReadZipEntryByName(const char* zip_file, const char* entry_name, std::vector<std::uint8_t>& out,
                        const char* password);

// The number of entries of `zip_file` (its low 32 bits). False when it cannot be opened.
bool CountZipEntries(const char* zip_file, int& count);
