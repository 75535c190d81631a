#include <gtest/gtest.h>

#include <curl/curl.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <exception>
#include <string>

#include "crash_exit.h"

namespace {

// The file that tells the runner (scripts/lib/run-test-program) that the tests ran (or were listed)
// to the end: an exit code alone cannot tell a crash from a pass under Wine. Taken out of the
// environment, so that no program a test starts can leave the mark in this program's place.
std::wstring TakeEndMarkPath() {
  wchar_t path[MAX_PATH * 2];
  const DWORD n = GetEnvironmentVariableW(L"TALLISKO_TEST_ENDED", path, MAX_PATH * 2);
  SetEnvironmentVariableW(L"TALLISKO_TEST_ENDED", nullptr);
  return n > 0 && n < MAX_PATH * 2 ? std::wstring(path, n) : std::wstring();
}

// The runner turns on Wine's start-up error messages for this program alone; the programs a test
// starts get the run's own setting back.
void GiveChildrenTheRunsWineDebug() {
  const DWORD size = GetEnvironmentVariableW(L"TALLISKO_CHILD_WINEDEBUG", nullptr, 0);
  if (size == 0) return;  // not set: not started by the runner
  std::wstring value(size, L'\0');
  const DWORD n = GetEnvironmentVariableW(L"TALLISKO_CHILD_WINEDEBUG", value.data(), size);
  value.resize(n < size ? n : 0);
  SetEnvironmentVariableW(L"WINEDEBUG", value.empty() ? nullptr : value.c_str());
  SetEnvironmentVariableW(L"TALLISKO_CHILD_WINEDEBUG", nullptr);
}

void MarkEnded(const std::wstring& path, int rc) {
  if (path.empty()) return;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d\n", rc);
  DWORD written = 0;
  WriteFile(h, text, static_cast<DWORD>(length), &written, nullptr);
  CloseHandle(h);
}

DWORD g_mainThread = 0;

// Where the program is: each return address as module+offset (addr2line reads the offset added to
// the module's image base).
void WriteStack() {
  void* frames[48];
  const USHORT n = CaptureStackBackTrace(1, 48, frames, nullptr);
  for (USHORT i = 0; i < n; ++i) {
    HMODULE module = nullptr;
    wchar_t name[MAX_PATH] = L"?";
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(frames[i]), &module))
      GetModuleFileNameW(module, name, MAX_PATH);
    const wchar_t* base = wcsrchr(name, L'\\');
    std::fprintf(stderr, "  #%u %ls+0x%llx\n", i, base ? base + 1 : name,
                 static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(frames[i]) -
                                                 reinterpret_cast<uintptr_t>(module)));
  }
}

// An exception nothing caught ends the program: its message, its thread and the stack it was thrown
// from (nothing has been unwound yet) are written first; the runtime's own notice names only the
// exception's type.
void SayUncaughtException() {
  std::string what;
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      what = x.what();
    } catch (...) {
    }
  }
  std::fprintf(stderr, "uncaught exception on thread %lu%s: %s\n", GetCurrentThreadId(),
               GetCurrentThreadId() == g_mainThread ? " (the main thread)" : "", what.c_str());
  WriteStack();
  std::fflush(nullptr);
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  testsupport::KeepCrashExit();
  g_mainThread = GetCurrentThreadId();
  std::set_terminate(SayUncaughtException);
  const std::wstring endMark = TakeEndMarkPath();
  GiveChildrenTheRunsWineDebug();
  ::testing::InitGoogleTest(&argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  int rc = RUN_ALL_TESTS();
  curl_global_cleanup();
  MarkEnded(endMark, rc);
  // End here rather than through the runtime's exit: under Wine a test program that started and
  // killed other programs sometimes hangs in its own process exit after every test has passed.
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(rc));
  return rc;
}
