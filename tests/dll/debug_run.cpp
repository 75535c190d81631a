/*
 * Starts a program with a changed environment and drives it through the Windows debug event loop
 * until it exits or no event comes for 120 seconds. Events are answered one at a time, and what
 * they reveal goes into the result. The loop has to run on the thread that created the process,
 * because Windows hands the debug events to that thread.
 */
#include "debug_run.h"

#include <windows.h>

#include <cwctype>

#include "test_env.h"

namespace {

// This process's environment with pathFront put in front of PATH.
std::wstring Environment(const std::wstring& pathFront) {
  // The block is a run of NUL-ended entries closed by one more NUL, so the string has NULs inside
  // and is passed on by data().
  std::wstring block;
  wchar_t* env = GetEnvironmentStringsW();
  bool pathSeen = false;
  for (const wchar_t* p = env; *p; p += wcslen(p) + 1) {
    std::wstring entry = p;
    // Windows often spells it "Path", hence the compare without case: "Path=C:\a" with front
    // "D:\x" becomes "PATH=D:\x;C:\a".
    if (_wcsnicmp(entry.c_str(), L"PATH=", 5) == 0 && !pathFront.empty()) {
      entry = L"PATH=" + pathFront + L";" + entry.substr(5);
      pathSeen = true;
    }
    block += entry;
    block.push_back(L'\0');
  }
  FreeEnvironmentStringsW(env);
  if (!pathSeen && !pathFront.empty()) {
    block += L"PATH=" + pathFront;
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

std::wstring FileName(HANDLE file) {
  wchar_t buf[4096];
  const DWORD n = GetFinalPathNameByHandleW(file, buf, 4096, FILE_NAME_NORMALIZED);
  // 0 means failure, and 4096 or more means the path did not fit; both give an empty string.
  return n > 0 && n < 4096 ? std::wstring(buf, n) : std::wstring();
}

}  // namespace

DebugRun RunUnderDebugger(const std::wstring& commandLine, const std::wstring& folder, const std::wstring& pathFront) {
  DebugRun run;
  std::wstring line = commandLine;
  std::wstring env = Environment(pathFront);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS | CREATE_UNICODE_ENVIRONMENT,
                      env.data(), folder.empty() ? nullptr : folder.c_str(), &si, &pi)) {
    return run;
  }
  run.started = true;
  for (bool done = false; !done;) {
    DEBUG_EVENT ev{};
    if (!WaitForDebugEvent(&ev, 120000)) {  // a hung program: end it
      TerminateProcess(pi.hProcess, 99);
      break;
    }
    DWORD status = DBG_CONTINUE;
    switch (ev.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        if (ev.u.CreateProcessInfo.hFile) CloseHandle(ev.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (ev.u.LoadDll.hFile) {
          run.loadedFiles.push_back(FileName(ev.u.LoadDll.hFile));
          CloseHandle(ev.u.LoadDll.hFile);
        }
        break;
      case OUTPUT_DEBUG_STRING_EVENT: {
        const auto& s = ev.u.DebugString;
        const size_t bytes = s.nDebugStringLength * (s.fUnicode ? 2u : 1u);
        std::string raw(bytes, '\0');
        SIZE_T got = 0;
        ReadProcessMemory(pi.hProcess, s.lpDebugStringData, raw.data(), bytes, &got);
        raw.resize(got);
        if (s.fUnicode) raw = testenv::Utf8(std::wstring(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / 2));
        while (!raw.empty() && raw.back() == '\0') raw.pop_back();
        run.debugOutput.push_back(raw);
        break;
      }
      case EXCEPTION_DEBUG_EVENT:
        // Breakpoints, such as the one Windows raises at start-up under a debugger, are swallowed;
        // other exceptions go back to the program so its own handlers can run.
        if (ev.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT) status = DBG_EXCEPTION_NOT_HANDLED;
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        run.exitCode = ev.u.ExitProcess.dwExitCode;
        done = true;
        break;
    }
    ContinueDebugEvent(ev.dwProcessId, ev.dwThreadId, status);
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return run;
}
