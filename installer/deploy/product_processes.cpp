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
  if (!process) return false;
  if (!TerminateProcess(process.get(), 0)) return false;
  return WaitForSingleObject(process.get(), kTerminateWaitMs) == WAIT_OBJECT_0;
}

void VideViduDeployManager::KillRunningProduct() {
  // Each process is ended (or given up after its wait) before the next one is opened.
  for (DWORD pid : FindProcessIdsByName(product::kExecutable)) TerminateProcessAndWait(pid);
}
