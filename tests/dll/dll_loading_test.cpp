// Where DODede.dll may come from: dll_probe.exe run under a debugger from scratch folders, with a
// DLL planted in its current folder and on PATH.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "debug_run.h"
#include "scratch_dir.h"
#include "test_env.h"

namespace {

std::wstring StandinDll() { return testenv::BuildDir() + L"\\tests\\standins\\dodede\\DODede.dll"; }
std::wstring Probe() { return testenv::BuildDir() + L"\\tests\\dll\\dll_probe.exe"; }

struct Folders {
  std::wstring program, planted;
};

// program: the probe without any DLL beside it; planted: a folder with the stand-in DODede.dll.
Folders Prepare() {
  const std::wstring dir = scratch::FreshDir();
  Folders f{dir + L"\\program", dir + L"\\planted"};
  CreateDirectoryW(f.program.c_str(), nullptr);
  CreateDirectoryW(f.planted.c_str(), nullptr);
  EXPECT_TRUE(CopyFileW(Probe().c_str(), (f.program + L"\\dll_probe.exe").c_str(), FALSE));
  EXPECT_TRUE(CopyFileW(StandinDll().c_str(), (f.planted + L"\\DODede.dll").c_str(), FALSE));
  return f;
}

bool LoadedFrom(const DebugRun& run, const std::wstring& folder) {
  std::wstring lower = folder;
  for (auto& c : lower) c = towlower(c);
  return std::any_of(run.loadedFiles.begin(), run.loadedFiles.end(), [&](std::wstring f) {
    for (auto& c : f) c = towlower(c);
    return f.find(lower.substr(2)) != std::wstring::npos;  // drive letters may be spelled apart
  });
}

TEST(DllLoading, APlantedDllIsNeverLoadedAndTheMissingOneIsReportedOnce) {
  const Folders f = Prepare();
  const DebugRun run = RunUnderDebugger(L"\"" + f.program + L"\\dll_probe.exe\"", f.planted, f.planted);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(1u, run.exitCode);  // the loader answered "missing"
  EXPECT_FALSE(LoadedFrom(run, f.planted));
  EXPECT_FALSE(scratch::Exists(f.planted + L"\\DODede.dll.calls"));

  // One line at the first use, whatever the number of calls: the path and the system error. The
  // debugger gets the text in the ANSI code page, so only its ASCII parts are compared.
  std::vector<std::string> lines;
  for (const std::string& s : run.debugOutput) {
    if (s.find("\\DODede.dll, ") != std::string::npos) lines.push_back(s);
  }
  ASSERT_EQ(1u, lines.size());
  const std::string& line = lines[0];
  EXPECT_NE(std::string::npos, line.find(testenv::Utf8(f.program) + "\\DODede.dll, ")) << line;
  EXPECT_EQ(0u, line.find("DLL")) << line;
  EXPECT_NE(std::string::npos, line.find(": 126\n")) << line;  // ERROR_MOD_NOT_FOUND
}

TEST(DllLoading, TheDllBesideTheProgramIsTheOneUsed) {
  const Folders f = Prepare();
  ASSERT_TRUE(CopyFileW(StandinDll().c_str(), (f.program + L"\\DODede.dll").c_str(), FALSE));
  const DebugRun run = RunUnderDebugger(L"\"" + f.program + L"\\dll_probe.exe\"", f.planted, f.planted);
  ASSERT_TRUE(run.started);
  EXPECT_EQ(0u, run.exitCode);
  EXPECT_TRUE(LoadedFrom(run, f.program));
  EXPECT_FALSE(LoadedFrom(run, f.planted));
  EXPECT_FALSE(scratch::Exists(f.planted + L"\\DODede.dll.calls"));
  EXPECT_EQ("ZentariGetInterface IKnownService\nZentariGetRunTime\nErrorLog_PutToLog probe\n",
            scratch::ReadFile(f.program + L"\\DODede.dll.calls"));
  for (const std::string& s : run.debugOutput) EXPECT_EQ(std::string::npos, s.find("DODede.dll, ")) << s;
}

}  // namespace
