#include <gtest/gtest.h>

#include <curl/curl.h>
#include <windows.h>

#include <cstdio>

#include "crash_exit.h"

namespace {

// Tells the runner (scripts/lib/run-test-program) that the tests ran (or were listed) to the end:
// an exit code alone cannot tell a crash from a pass under Wine.
void MarkEnded(int rc) {
  wchar_t path[MAX_PATH * 2];
  const DWORD n = GetEnvironmentVariableW(L"TALLISKO_TEST_ENDED", path, MAX_PATH * 2);
  if (n == 0 || n >= MAX_PATH * 2) return;
  HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d\n", rc);
  DWORD written = 0;
  WriteFile(h, text, static_cast<DWORD>(length), &written, nullptr);
  CloseHandle(h);
}

}  // namespace

int main(int argc, char** argv) {
  testsupport::KeepCrashExit();
  ::testing::InitGoogleTest(&argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  int rc = RUN_ALL_TESTS();
  curl_global_cleanup();
  MarkEnded(rc);
  // End here rather than through the runtime's exit: under Wine a test program that started and
  // killed other programs sometimes hangs in its own process exit after every test has passed.
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(rc));
  return rc;
}
