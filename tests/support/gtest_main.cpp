#include <gtest/gtest.h>

#include <curl/curl.h>
#include <windows.h>

#include <cstdio>

namespace {

// A crash fails the test program. Without this, Wine's automatic debugger ends a crashed process
// with exit code 0, and the test would count as passed.
LONG WINAPI ExitOnCrash(EXCEPTION_POINTERS* e) {
  std::fprintf(stderr, "test program crashed: exception 0x%08lx at %p\n", e->ExceptionRecord->ExceptionCode,
               e->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

// Tells the runner (scripts/lib/run-test-program) that this program's own code began: a failure
// from here on is a test result, never a program Wine could not start.
void MarkStarted() {
  wchar_t path[MAX_PATH * 2];
  const DWORD n = GetEnvironmentVariableW(L"TALLISKO_TEST_STARTED", path, MAX_PATH * 2);
  if (n == 0 || n >= MAX_PATH * 2) return;
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

}  // namespace

int main(int argc, char** argv) {
  MarkStarted();
  SetUnhandledExceptionFilter(ExitOnCrash);
  ::testing::InitGoogleTest(&argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  int rc = RUN_ALL_TESTS();
  curl_global_cleanup();
  // End here rather than through the runtime's exit: under Wine a test program that started and
  // killed other programs sometimes hangs in its own process exit after every test has passed.
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(rc));
  return rc;
}
