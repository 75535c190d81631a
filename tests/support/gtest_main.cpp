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

}  // namespace

int main(int argc, char** argv) {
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
