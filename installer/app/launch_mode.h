// Which road the program takes at start: the uninstaller's self-relocation, or the main window.
#pragma once

#include <string>

// True when the file-name part of `module_path` is "Uninstall.exe" in any letter case: the copy of
// the installer in the install folder, which uninstalls.
bool IsUninstallerPath(const std::wstring& module_path);

// True when the program must relocate itself: it runs as the uninstaller and was started without
// arguments (`command_line` is the argument part of the command line; null or empty: none). With
// any argument it opens the main window in uninstall mode.
bool NeedsSelfRelocation(const std::wstring& module_path, const wchar_t* command_line);
