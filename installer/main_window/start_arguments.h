// What the main window takes from how the program was started: the mode and, for the
// uninstaller, the install folder named on its command line.
#pragma once

#include <string>

struct StartArguments {
  bool uninstaller = false;  // running as "Uninstall.exe": the uninstall look
  std::wstring install_folder;

  // This process's module path and command line.
  static StartArguments OfThisProcess();
};

// `module_path` names the running file; `command_line` is the whole command line (program first).
// The uninstaller (file name "Uninstall.exe", any letter case) takes its first argument after the
// program, as written, as the install folder; with no argument, and always in install mode, the
// folder is the default "C:\Program Files (x86)\Tallisko".
StartArguments ReadStartArguments(const std::wstring& module_path, const wchar_t* command_line);
