// A test program that crashes where it is told to, for the harness's own checks:
//   HARNESS_CRASH=WHERE:KIND harness_crash_fixture.exe [gtest arguments]
// WHERE: static (a static object's constructor, before main), first-start (the same, only when the
// file named by HARNESS_STATE does not exist yet; the run makes it), listing (before main, when the
// tests are being listed), test (inside the one test), none. KIND: null, illegal, high.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "crash_kinds.h"

namespace {

std::string Setting(const char* name) {
  char value[1024];
  const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
  return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

struct Plan {
  std::string where, kind;
};
Plan ReadPlan() {
  const std::string s = Setting("HARNESS_CRASH");
  const size_t colon = s.find(':');
  if (colon == std::string::npos) return {s, "null"};
  return {s.substr(0, colon), s.substr(colon + 1)};
}

bool FirstStart() {
  const std::string state = Setting("HARNESS_STATE");
  if (state.empty() || GetFileAttributesA(state.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  HANDLE h = CreateFileA(state.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return true;
}

struct CrashBeforeMain {
  CrashBeforeMain() {
    const Plan plan = ReadPlan();
    const bool listing = std::string(GetCommandLineA()).find("--gtest_list_tests") != std::string::npos;
    if (plan.where == "static" || (plan.where == "first-start" && FirstStart()) ||
        (plan.where == "listing" && listing)) {
      crashes::Crash(plan.kind.c_str());
    }
  }
} crashBeforeMain;

TEST(Fixture, Runs) {
  const Plan plan = ReadPlan();
  if (plan.where == "test") crashes::Crash(plan.kind.c_str());
}

}  // namespace
