// The uninstaller's self-relocation: the uninstaller cannot delete the folder it runs from, so it
// copies itself to the temporary folder and starts the copy with the install folder as argument.
#pragma once

#include <string>

// The name of the copy's folder under the temporary folder starts with this.
inline constexpr wchar_t kRelocationFolderPrefix[] = L"Tallisko-uninstall-";

// Copies `module_path` as "Uninstall.exe" into a new folder under the temporary folder that only
// administrators and the system can write to, schedules the copy and that folder for deletion at
// the next restart, and starts the copy in its folder with the command line
// "\"<copy>\" \"<install folder>\""; the install folder is the folder of `module_path`. Nothing is
// started when the folder or the copy cannot be made. Reports nothing.
void RelocateUninstaller(const std::wstring& module_path);

// The command line the copy is started with.
std::wstring RelocatedCommandLine(const std::wstring& copy_path, const std::wstring& install_folder);
