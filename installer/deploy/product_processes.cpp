#include "deploy/product_processes.h"

#include <tlhelp32.h>

#include <functional>

#include "deploy/deploy_manager.h"
#include "product/product_names.h"
#include "win/unique_handle.h"

namespace {

constexpr DWORD kTerminateWaitMs = 3000;
constexpr DWORD kTerminateRights = SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE;

// Calls `visit` with each process of a fresh snapshot until it returns false. False when no
// snapshot could be taken.
bool ForEachProcess(const std::function<bool(const PROCESSENTRY32W&)>& visit) {
  win::UniqueHandle snapshot = win::FromFileHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return false;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    if (!visit(entry)) break;
  }
  return true;
}

// Ends an opened process with exit code 0 and waits up to 3 s for it; true only when it ended.
bool TerminateAndWait(HANDLE process) {
  if (!TerminateProcess(process, 0)) return false;
  return WaitForSingleObject(process, kTerminateWaitMs) == WAIT_OBJECT_0;
}

// The file name of an opened process's executable; empty when it cannot be read.
std::wstring ExecutableName(HANDLE process) {
  std::wstring path(32768, L'\0');
  DWORD size = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process, 0, path.data(), &size)) return {};
  path.resize(size);
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsProcessRunning(const wchar_t* exe_name) {
  bool found = false;
  ForEachProcess([&](const PROCESSENTRY32W& e) {
    found = wcscmp(e.szExeFile, exe_name) == 0;
    return !found;
  });
  return found;
}

std::vector<DWORD> FindProcessIdsByName(const std::wstring& exe_name) {
  std::vector<DWORD> ids;
  ForEachProcess([&](const PROCESSENTRY32W& e) {
    if (_wcsicmp(e.szExeFile, exe_name.c_str()) == 0) ids.push_back(e.th32ProcessID);
    return true;
  });
  return ids;
}

bool TerminateProcessAndWait(DWORD pid) {
  win::UniqueHandle process(OpenProcess(kTerminateRights, FALSE, pid));
  return process && TerminateAndWait(process.get());
}

bool TerminateNamedProcessAndWait(DWORD pid, const std::wstring& exe_name) {
  win::UniqueHandle process(OpenProcess(kTerminateRights, FALSE, pid));
  if (!process) return false;
  // The id came from a process list taken a moment ago; that process may have ended since and its
  // id gone to another program. The open handle keeps the id to this process, so the name read
  // through it is the name of the process that would be ended.
  if (_wcsicmp(ExecutableName(process.get()).c_str(), exe_name.c_str()) != 0) return false;
  return TerminateAndWait(process.get());
}

void VideViduDeployManager::KillRunningProduct() {
  // Each process is ended (or given up after its wait) before the next one is opened.
  for (DWORD pid : FindProcessIdsByName(product::kExecutable)) TerminateNamedProcessAndWait(pid, product::kExecutable);
}
