// Copies of texts in memory from the framework host's allocator, for receivers that release them
// with IZentariFramework::FreeMemory.
#pragma once

// The text with its terminator; null for a null text, with no host or when the host has no memory.
char* CopyToHostMemoryA(const char* text);
wchar_t* CopyToHostMemoryW(const wchar_t* text);
