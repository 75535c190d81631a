#include "crash_exit.h"

#include <windows.h>

#include <cstdio>

namespace testsupport {
namespace {

LONG WINAPI ExitOnCrash(EXCEPTION_POINTERS* e) {
  std::fprintf(stderr, "crashed: exception 0x%08lx at %p\n", e->ExceptionRecord->ExceptionCode,
               e->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), kCrashExitCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

struct Installer {
  Installer() { SetUnhandledExceptionFilter(ExitOnCrash); }
};

// Built before the objects of default priority, so a crash in any of their constructors is caught.
__attribute__((init_priority(101))) Installer installer;

}  // namespace

void KeepCrashExit() { SetUnhandledExceptionFilter(ExitOnCrash); }

}  // namespace testsupport
