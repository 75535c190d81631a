// The uninstaller's self-relocation: the uninstaller cannot delete the folder it runs from, so it
// copies itself to the temporary folder and starts the copy with the install folder as argument.
#pragma once

#include <string>

// Copies `module_path` to "<temp>\Uninstall.exe" (overwriting an older copy), schedules the copy
// for deletion at the next restart, and starts it with the command line
// "\"<temp>\Uninstall.exe\" \"<install folder>\"" in the temporary folder; the install folder is
// the folder of `module_path`. Nothing is started when the copy cannot be written. Reports nothing.
void RelocateUninstaller(const std::wstring& module_path);

// The command line the copy is started with.
std::wstring RelocatedCommandLine(const std::wstring& copy_path, const std::wstring& install_folder);
