// Starting programs. The command line's first token names the program (no inherited handles, the
// caller's environment). A program path that is not in double quotes must be unambiguous: when
// more than one way of reading it up to a blank names an existing program ("C:\Program.exe" beside
// "C:\Program Files\App\app.exe"), nothing is started; the path that was meant is quoted before the
// start. Bare program names ("cmd /c ...") are left to the system's search.
#pragma once

#include <string>

// Hidden, no console window; waits without limit until the program ends. An empty working folder is
// the caller's current folder. True when the program was started.
bool RunProcessAndWait(const std::wstring& commandLine, const std::wstring& workingFolder);
// Shown in its default state; does not wait.
bool StartProcess(const std::wstring& commandLine, const std::wstring& workingFolder);
// Starts "Haldrune.exe" from the program's folder, in the current folder:
//   "<folder>\Haldrune.exe" [-killprocess="<own file name>" ][-restart ]
// (the command line always ends in a blank).
bool StartHaldrune(bool killProcess, bool restart);

// The command line with its program path quoted, or empty when the path is ambiguous or names
// nothing (see above). Lines whose program is quoted or a bare name come back unchanged.
std::wstring QuoteProgramPath(const std::wstring& commandLine);
