/*
 * Starts programs with a chosen temporary folder and reads facts about running processes from
 * outside. StartWithTemp builds a changed copy of this process's environment and returns the
 * process handle and id in a ChildProcess, whose WaitExit then waits on that handle. The id can be
 * passed to ChildrenNamed to find what the program started itself. CommandLineOf and ImageOf work
 * on any process handle with sufficient access rights, and failures come back as empty results.
 */
#include "child_process.h"

#include <tlhelp32.h>
#include <winternl.h>

#include <cwctype>

namespace {

bool SameNoCase(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// This process's environment with TEMP and TMP replaced, as a block for CreateProcessW.
std::vector<wchar_t> EnvironmentWithTemp(const std::wstring& temp) {
  // The block is a run of strings, each ending in a null character, with one more null after the
  // last.
  std::vector<wchar_t> block;
  wchar_t* env = GetEnvironmentStringsW();
  for (const wchar_t* p = env; p && *p; p += wcslen(p) + 1) {
    std::wstring entry(p);
    // Windows keeps entries such as =C:=C:\folder for the current folder of a drive. Their name
    // comes out empty here, so they are kept.
    const std::wstring name = entry.substr(0, entry.find(L'='));
    if (SameNoCase(name, L"TEMP") || SameNoCase(name, L"TMP")) continue;
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back(L'\0');
  }
  if (env) FreeEnvironmentStringsW(env);
  for (const wchar_t* name : {L"TEMP=", L"TMP="}) {
    const std::wstring entry = name + temp;
    block.insert(block.end(), entry.begin(), entry.end());
    block.push_back(L'\0');
  }
  block.push_back(L'\0');
  return block;
}

}  // namespace

bool ChildProcess::WaitExit(DWORD ms, DWORD* code) const {
  if (!process || WaitForSingleObject(process.get(), ms) != WAIT_OBJECT_0) return false;
  // Read only after the wait has succeeded, so the code is the final one; on a timeout the
  // caller's variable stays untouched.
  GetExitCodeProcess(process.get(), code);
  return true;
}

ChildProcess StartWithTemp(const std::wstring& exe, const std::wstring& command_line, const std::wstring& folder,
                           const std::wstring& temp) {
  ChildProcess child;
  std::vector<wchar_t> env = EnvironmentWithTemp(temp);
  // CreateProcessW may write into the command line buffer, so it gets a copy that can be modified.
  std::wstring line = command_line;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT, env.data(),
                      folder.c_str(), &si, &pi)) {
    return child;
  }
  // The thread handle is closed on return. The process handle is kept, and while it is open the id
  // cannot pass to another process.
  win::UniqueHandle thread(pi.hThread);
  child.process.reset(pi.hProcess);
  child.pid = pi.dwProcessId;
  return child;
}

std::vector<DWORD> ChildrenNamed(DWORD parent, const wchar_t* name) {
  std::vector<DWORD> ids;
  win::UniqueHandle snapshot = win::FromFileHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return ids;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is filled in beforehand.
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    // The parent id is recorded when a process is created and stays after the parent has ended, so
    // children of a finished program are found too.
    if (entry.th32ParentProcessID == parent && SameNoCase(entry.szExeFile, name)) ids.push_back(entry.th32ProcessID);
  }
  return ids;
}

// Follows pointers through the other process: its PEB, then the process parameters, then the text.
// They are addresses in that process, so each step copies memory with ReadProcessMemory, and the
// handle needs the right to read memory as well as to query.
std::wstring CommandLineOf(HANDLE process) {
  using QueryFn = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<QueryFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION basic{};
  if (!query || query(process, ProcessBasicInformation, &basic, sizeof(basic), nullptr) != 0) return {};
  PEB peb{};
  RTL_USER_PROCESS_PARAMETERS params{};
  if (!ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof(peb), nullptr) ||
      !ReadProcessMemory(process, peb.ProcessParameters, &params, sizeof(params), nullptr)) {
    return {};
  }
  // Length counts bytes without a terminating null, so 20 bytes make 10 characters.
  std::wstring text(params.CommandLine.Length / sizeof(wchar_t), L'\0');
  if (!ReadProcessMemory(process, params.CommandLine.Buffer, text.data(), params.CommandLine.Length, nullptr)) return {};
  return text;
}

std::wstring ImageOf(HANDLE process) {
  wchar_t path[MAX_PATH * 4] = {};
  // Goes in as the room in characters, 1040, and comes back as the length without the null; a
  // longer path gives an empty result.
  DWORD size = static_cast<DWORD>(std::size(path));
  return QueryFullProcessImageNameW(process, 0, path, &size) ? std::wstring(path, size) : std::wstring();
}
