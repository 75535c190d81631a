// Starting programs, against the stand-in Haldrune.exe that records its command line and folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "process/process_start.h"
#include "scratch_dir.h"
#include "test_env.h"
#include "win/started_process.h"

namespace {

std::wstring StandinHaldrune() { return testenv::BuildDir() + L"\\tests\\standins\\haldrune\\Haldrune.exe"; }
std::wstring Probe() { return testenv::BuildDir() + L"\\tests\\process\\process_probe.exe"; }

struct Record {
  std::string commandLine, folder;
};

// What the stand-in at `exe` recorded, waiting for it when it was started without waiting.
Record WaitForRecord(const std::wstring& exe) {
  const std::wstring file = exe + L".calls";
  for (int i = 0; i < 3000 && !scratch::Exists(file); ++i) Sleep(20);
  Sleep(50);  // the stand-in writes its record in one piece; let it finish closing the file
  const std::string text = scratch::ReadFile(file);
  const size_t lf = text.find('\n');
  if (lf == std::string::npos) return {};
  std::string folder = text.substr(lf + 1);
  if (!folder.empty() && folder.back() == '\n') folder.pop_back();
  return {text.substr(0, lf), folder};
}

std::wstring CurrentFolder() {
  wchar_t buf[4096];
  GetCurrentDirectoryW(4096, buf);
  return buf;
}

TEST(StartHaldrune, QuotedToolPathAndOwnNameFromAFolderWithBlanks) {
  const std::wstring dir = scratch::FreshDir() + L"\\with blanks \u4E2D\u6587";
  ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  ASSERT_TRUE(CopyFileW(Probe().c_str(), (dir + L"\\Setup.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(StandinHaldrune().c_str(), (dir + L"\\Haldrune.exe").c_str(), FALSE));
  const std::string tool = "\"" + testenv::Utf8(dir) + "\\Haldrune.exe\" ";
  struct Case {
    const wchar_t* flags;
    std::string arguments;
  } cases[] = {
      {L"1 0", "-killprocess=\"Setup.exe\" "},
      {L"0 1", "-restart "},
      {L"1 1", "-killprocess=\"Setup.exe\" -restart "},
      {L"0 0", ""},
  };
  for (const Case& c : cases) {
    DeleteFileW((dir + L"\\Haldrune.exe.calls").c_str());
    ASSERT_TRUE(RunProcessAndWait(L"\"" + dir + L"\\Setup.exe\" " + c.flags, dir));
    const Record r = WaitForRecord(dir + L"\\Haldrune.exe");
    EXPECT_EQ(tool + c.arguments, r.commandLine) << testenv::Utf8(c.flags);
    EXPECT_EQ(testenv::Utf8(dir), r.folder);  // the starter's current folder
  }
}

TEST(RunProcessAndWait, WaitsAndRunsInTheGivenOrCurrentFolder) {
  const std::wstring dir = scratch::FreshDir();
  const std::wstring exe = dir + L"\\Haldrune.exe";
  ASSERT_TRUE(CopyFileW(StandinHaldrune().c_str(), exe.c_str(), FALSE));
  ASSERT_TRUE(RunProcessAndWait(L"\"" + exe + L"\" -delay=300", L""));
  // Recorded before the call returned: the record is written only after the delay.
  EXPECT_TRUE(scratch::Exists(exe + L".calls"));
  EXPECT_EQ(testenv::Utf8(CurrentFolder()), WaitForRecord(exe).folder);

  DeleteFileW((exe + L".calls").c_str());
  CreateDirectoryW((dir + L"\\work").c_str(), nullptr);
  ASSERT_TRUE(RunProcessAndWait(L"\"" + exe + L"\" x", dir + L"\\work"));
  const Record r = WaitForRecord(exe);
  EXPECT_EQ("\"" + testenv::Utf8(exe) + "\" x", r.commandLine);
  EXPECT_EQ(testenv::Utf8(dir + L"\\work"), r.folder);

  EXPECT_FALSE(RunProcessAndWait(L"\"" + dir + L"\\missing.exe\"", L""));
  EXPECT_FALSE(RunProcessAndWait(L"\"" + exe + L"\"", dir + L"\\no-such-folder"));
}

TEST(StartProcess, StartsWithoutWaiting) {
  const std::wstring dir = scratch::FreshDir();
  const std::wstring exe = dir + L"\\Haldrune.exe";
  ASSERT_TRUE(CopyFileW(StandinHaldrune().c_str(), exe.c_str(), FALSE));
  ASSERT_TRUE(StartProcess(L"\"" + exe + L"\" -delay=300 started", dir));
  const Record r = WaitForRecord(exe);
  EXPECT_EQ("\"" + testenv::Utf8(exe) + "\" -delay=300 started", r.commandLine);
  EXPECT_EQ(testenv::Utf8(dir), r.folder);
  EXPECT_FALSE(StartProcess(L"", L""));
}

// Under Wine a Linux program started by its Z:\ path gets no process handle, and the thread handle
// handed back is whatever Wine's stack held: here a live handle of this program's own, which must
// stay open. A Windows program's two handles are owned (and its process can be waited on).
TEST(StartedProcess, OwnsAWindowsProgramsHandlesAndNothingOfALinuxProgram) {
  const HANDLE mine = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(mine);
  std::wstring linux = L"Z:\\bin\\sh -c true";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  testenv::LeaveOnTheStack(mine);
  ASSERT_TRUE(CreateProcessW(nullptr, linux.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  EXPECT_EQ(pi.hProcess, nullptr);
  EXPECT_EQ(pi.hThread, mine) << "the fixture no longer shows what it is about";
  {
    const win::StartedProcess started = win::TakeStartedProcess(pi);
    EXPECT_FALSE(started.process);
    EXPECT_FALSE(started.thread);
  }
  DWORD flags = 0;
  EXPECT_TRUE(GetHandleInformation(mine, &flags)) << "a handle of this program was closed";
  CloseHandle(mine);

  std::wstring windows = L"\"" + Probe() + L"\"";
  pi = PROCESS_INFORMATION{};
  ASSERT_TRUE(CreateProcessW(nullptr, windows.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  HANDLE process = nullptr, thread = nullptr;
  {
    const win::StartedProcess started = win::TakeStartedProcess(pi);
    process = started.process.get();
    thread = started.thread.get();
    EXPECT_EQ(process, pi.hProcess);
    EXPECT_EQ(thread, pi.hThread);
    EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
  }
  EXPECT_FALSE(GetHandleInformation(process, &flags)) << "the owner left the process handle open";
  EXPECT_FALSE(GetHandleInformation(thread, &flags)) << "the owner left the thread handle open";
}

TEST(ProgramPaths, AnUnquotedPathWithBlanksRunsOnlyWhenItCanBeReadOneWay) {
  const std::wstring dir = scratch::FreshDir();
  const std::wstring meant = dir + L"\\Program Files\\Haldrune.exe";
  const std::wstring planted = dir + L"\\Program.exe";
  CreateDirectoryW((dir + L"\\Program Files").c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(StandinHaldrune().c_str(), meant.c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(StandinHaldrune().c_str(), planted.c_str(), FALSE));

  const std::wstring unquoted = meant + L" -x";
  EXPECT_EQ(L"", QuoteProgramPath(unquoted));
  EXPECT_FALSE(RunProcessAndWait(unquoted, L""));
  EXPECT_FALSE(scratch::Exists(planted + L".calls"));
  EXPECT_FALSE(scratch::Exists(meant + L".calls"));

  DeleteFileW(planted.c_str());
  EXPECT_EQ(L"\"" + meant + L"\" -x", QuoteProgramPath(unquoted));
  ASSERT_TRUE(RunProcessAndWait(unquoted, L""));
  EXPECT_EQ("\"" + testenv::Utf8(meant) + "\" -x", WaitForRecord(meant).commandLine);

  // Quoted lines and bare names go through unchanged; a path that names nothing is refused.
  EXPECT_EQ(L"\"" + planted + L"\" a b", QuoteProgramPath(L"\"" + planted + L"\" a b"));
  EXPECT_EQ(L"cmd /c exit", QuoteProgramPath(L"cmd /c exit"));
  EXPECT_EQ(L"", QuoteProgramPath(dir + L"\\nothing here\\x.exe"));
  EXPECT_EQ(L"", QuoteProgramPath(L"   "));
  EXPECT_TRUE(RunProcessAndWait(L"cmd /c exit", L""));
}

}  // namespace
