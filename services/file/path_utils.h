// Folders and paths by wide text with fixed 512-character buffers, and file attribute helpers.
// A path part that does not fit raises std::runtime_error(kBufferTooSmall).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// "缓冲太小" ("buffer too small") in code page 936, the text of the exceptions below.
inline constexpr char kBufferTooSmall[] = "\xBB\xBA\xB3\xE5\xCC\xAB\xD0\xA1";
inline constexpr size_t kPathBufferChars = 512;

// True when the folder was created or already exists; false for null or any other failure.
bool CreateFolder(const wchar_t* path);

// The characters before the last backslash into dest (kPathBufferChars); empty when there is none.
// Index 0 is not examined, so "\name" has no parent. Throws when the backslash stands at index 512
// or later. Returns dest (null when path or dest is null; the check still runs).
wchar_t* GetParentFolder(const wchar_t* path, wchar_t* dest);
// The characters after the last backslash (the whole path when there is none) into dest of capacity
// characters; throws when the name and its terminator do not fit. Returns dest.
wchar_t* GetFileNameOfPath(const wchar_t* path, wchar_t* dest, size_t capacity);

// The running executable's folder with a trailing backslash into dest (kPathBufferChars); throws
// when it does not fit; null when dest is null or the path cannot be had.
wchar_t* GetModuleFolder(wchar_t* dest);
std::wstring GetModulePath();       // full path of the running executable; empty on failure
std::wstring GetModuleDirectory();  // its folder with a trailing backslash; empty on failure
std::wstring GetSystemFolder();

// The path exists and may be written (not read-only).
bool IsFileWritable(const wchar_t* path);
// Sets an existing file's attributes to normal: 1 only when that fails, otherwise 0.
int ResetFileAttributes(const wchar_t* path);
// Opens an existing file with delete access and no sharing; INVALID_HANDLE_VALUE on failure. The
// caller closes the handle.
HANDLE OpenForDelete(const wchar_t* path);
