/*
 * Starts programs through one helper, which first has the command line's program path quoted and
 * gives up when that yields nothing. The quoting settles which file an unquoted path with blanks
 * means, since CreateProcess would otherwise try several. The public functions differ in window
 * mode, creation flags and whether they wait.
 */
#include "process/process_start.h"

#include <windows.h>

#include <vector>

#include "process/module_paths.h"
#include "win/started_process.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// What CreateProcess would take for a program file named by `candidate`: the file itself, or with
// ".exe" appended when the name has no extension.
bool NamesProgram(const std::wstring& candidate) {
  const auto isFile = [](const std::wstring& p) {
    const DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
  };
  const size_t name = candidate.find_last_of(L"\\/:");
  // The search for a dot begins at the last separator, so dots in folder names do not count:
  // "C:\v1.2\tool" has no extension and is tested as "C:\v1.2\tool.exe".
  const bool hasExtension = candidate.find(L'.', name == std::wstring::npos ? 0 : name) != std::wstring::npos;
  return hasExtension ? isFile(candidate) : isFile(candidate + L".exe");
}

bool Start(const std::wstring& commandLine, const std::wstring& workingFolder, WORD show, DWORD flags, bool wait) {
  std::wstring line = QuoteProgramPath(commandLine);
  if (line.empty()) return false;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = show;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line: it gets its own copy.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                      workingFolder.empty() ? nullptr : workingFolder.c_str(), &si, &pi)) {
    return false;
  }
  const win::StartedProcess started = win::TakeStartedProcess(pi);
  // The wait has no time limit, and the exit code is not read: true means only that the process
  // was started.
  if (wait && started.process) WaitForSingleObject(started.process.get(), INFINITE);
  return true;
}

}  // namespace

std::wstring QuoteProgramPath(const std::wstring& commandLine) {
  size_t start = 0;
  while (start < commandLine.size() && IsBlank(commandLine[start])) ++start;
  if (start == commandLine.size()) return {};
  // A leading quote already marks where the program path ends, so the line passes unchanged.
  if (commandLine[start] == L'"') return commandLine;
  size_t firstBlank = start;
  while (firstBlank < commandLine.size() && !IsBlank(commandLine[firstBlank])) ++firstBlank;
  const std::wstring firstToken = commandLine.substr(start, firstBlank - start);
  if (firstToken.find_first_of(L"\\/:") == std::wstring::npos) return commandLine;  // searched by name

  // Every prefix that ends before a blank (or at the end) is a reading CreateProcess would try.
  std::vector<size_t> readings;
  // Each round extends the candidate by one more word. For "C:\My App\run.exe -x" it tests
  // "C:\My.exe", then "C:\My App\run.exe", then the whole line.
  for (size_t end = firstBlank;; ) {
    if (NamesProgram(commandLine.substr(start, end - start))) readings.push_back(end);
    if (end == commandLine.size()) break;
    while (end < commandLine.size() && IsBlank(commandLine[end])) ++end;
    while (end < commandLine.size() && !IsBlank(commandLine[end])) ++end;
  }
  // Exactly one reading must name a file. If "C:\My.exe" existed beside "C:\My App\run.exe", the
  // line would be ambiguous and the empty result would make the start fail.
  if (readings.size() != 1) return {};
  const size_t end = readings.front();
  // Only the program part gets quotes; the blanks and arguments after it are kept as they were.
  return L"\"" + commandLine.substr(start, end - start) + L"\"" + commandLine.substr(end);
}

bool RunProcessAndWait(const std::wstring& commandLine, const std::wstring& workingFolder) {
  return Start(commandLine, workingFolder, SW_HIDE, CREATE_NO_WINDOW, true);
}

bool StartProcess(const std::wstring& commandLine, const std::wstring& workingFolder) {
  return Start(commandLine, workingFolder, SW_SHOWDEFAULT, 0, false);
}

bool StartHaldrune(bool killProcess, bool restart) {
  const std::wstring self = GetModulePathW();
  const std::wstring ownName = self.substr(self.find_last_of(L'\\') + 1);
  std::wstring arguments;
  if (killProcess) arguments += L"-killprocess=\"" + ownName + L"\" ";
  if (restart) arguments += L"-restart ";
  // The folder ends with a backslash, so the file name follows directly. The path is quoted here,
  // so QuoteProgramPath leaves the line alone. With both flags set in C:\App\main.exe, the
  // arguments are -killprocess="main.exe" -restart.
  const std::wstring commandLine = L"\"" + GetModuleFolderW() + L"Haldrune.exe\" " + arguments;
  return Start(commandLine, std::wstring(), SW_SHOWDEFAULT, 0, false);
}
