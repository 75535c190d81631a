// Finding, ending and starting the product's processes, with copies of the stand-in product.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "debug_output_recorder.h"
#include "deploy/deploy_manager.h"
#include "deploy/product_processes.h"
#include "folders.h"
#include "product_process.h"

namespace {

bool Contains(const std::vector<DWORD>& ids, DWORD id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The copies differ in folder and in the case of their names, so one search has to find both.
// Which of them the system lists first is not fixed, so the order is read from the list.
TEST(ProductProcesses, EveryCopyIsFoundIgnoringCaseAndEndedInListOrder) {
  const std::wstring root = FreshFolder(L"procs");
  ProductProcess first(root + L"\\a\\Tallisko.exe");
  ProductProcess second(root + L"\\b\\tallisko.exe");
  ASSERT_TRUE(first.started() && second.started());

  const std::vector<DWORD> ids = FindProcessIdsByName(L"TALLISKO.EXE");
  ASSERT_TRUE(Contains(ids, first.pid()) && Contains(ids, second.pid()));
  // Each spelling matches one of the two copies exactly; the upper-case one below matches neither,
  // although the search by id found both with it.
  EXPECT_TRUE(IsProcessRunning(L"Tallisko.exe"));
  EXPECT_TRUE(IsProcessRunning(L"tallisko.exe"));
  EXPECT_FALSE(IsProcessRunning(L"TALLISKO.EXE")) << "the exact name only";

  VideViduDeployManager::Instance()->KillRunningProduct();
  // Ended() does not wait, so it can only be relied on here because KillRunningProduct waited
  // itself.
  ASSERT_TRUE(first.Ended() && second.Ended()) << "each waited for before the call returns";
  // An exit code of 0 also tells this ending from the one in ProductProcess's destructor, which
  // uses 1.
  EXPECT_EQ(first.ExitCode(), 0u);
  EXPECT_EQ(second.ExitCode(), 0u);
  const bool first_listed_first = std::find(ids.begin(), ids.end(), first.pid()) <
                                  std::find(ids.begin(), ids.end(), second.pid());
  const ProductProcess& earlier = first_listed_first ? first : second;
  const ProductProcess& later = first_listed_first ? second : first;
  // Equal times are allowed, since two quick endings can fall on the same clock reading.
  EXPECT_LE(earlier.ExitTime(), later.ExitTime()) << "ended one after the other, in list order";
  EXPECT_TRUE(FindProcessIdsByName(L"Tallisko.exe").empty());
  EXPECT_FALSE(IsProcessRunning(L"Tallisko.exe"));
  VideViduDeployManager::Instance()->KillRunningProduct();  // none left: nothing happens
}

TEST(ProductProcesses, TerminateAndWaitTellsWhetherTheProcessEnded) {
  ProductProcess copy(FreshFolder(L"procs-one") + L"\\Tallisko.exe");
  ASSERT_TRUE(copy.started());
  EXPECT_TRUE(TerminateProcessAndWait(copy.pid()));
  EXPECT_TRUE(copy.Ended());
  EXPECT_EQ(copy.ExitCode(), 0u);
  EXPECT_FALSE(TerminateProcessAndWait(0xFFFFFFF0)) << "no such process";
}

// Under Wine a process id goes to a new process soon after its owner ended, so an id from the
// process list may name another program by the time it is opened: that one is left alone.
TEST(ProductProcesses, AnIdThatNowNamesAnotherProgramIsNotEnded) {
  const std::wstring root = FreshFolder(L"procs-named");
  ProductProcess other(root + L"\\Other.exe");
  // Spelled unlike the name passed below, so that ending it shows the comparison ignores case.
  ProductProcess product(root + L"\\TALLISKO.exe");
  ASSERT_TRUE(other.started() && product.started());

  EXPECT_FALSE(TerminateNamedProcessAndWait(other.pid(), L"Tallisko.exe"));
  // Ending a process takes effect with a delay; without this pause a wrongly ended process could
  // still look alive in the next check.
  Sleep(200);
  EXPECT_FALSE(other.Ended()) << "another program's process keeps running";
  EXPECT_FALSE(TerminateNamedProcessAndWait(0xFFFFFFF0, L"Tallisko.exe")) << "no such process";

  EXPECT_TRUE(TerminateNamedProcessAndWait(product.pid(), L"Tallisko.exe")) << "the name ignoring letter case";
  EXPECT_TRUE(product.Ended());
  EXPECT_EQ(product.ExitCode(), 0u);
}

// The marker the stand-in writes beside itself: command line, process id, current folder.
std::vector<std::string> WaitForMarker(const std::wstring& folder) {
  // Gives up after 500 rounds of 20 ms, about 10 s, and then reads whatever is there; callers
  // check the number of lines.
  for (int i = 0; i < 500 && !Exists(folder + L"\\Tallisko.marker"); ++i) Sleep(20);
  std::vector<std::string> lines;
  std::string text = testenv::ReadFileBytes(folder + L"\\Tallisko.marker");
  // Only text closed by a newline counts as a line: "a\nb" gives just "a", so a marker still being
  // written comes back with fewer lines.
  for (size_t pos = 0, nl; (nl = text.find('\n', pos)) != std::string::npos; pos = nl + 1) {
    lines.push_back(text.substr(pos, nl - pos));
  }
  return lines;
}

// The text file at the top has a name that merely begins with the product's, so a search by prefix
// would pick it instead of the copy in bin.
TEST(LaunchInstalled, TheOnlyCopyInASubfolderStartsInTheInstallFolder) {
  const std::wstring install = FreshFolder(L"launch with spaces");
  CreateDirectoryW((install + L"\\bin").c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(StandInProduct().c_str(), (install + L"\\bin\\Tallisko.exe").c_str(), FALSE));
  ASSERT_TRUE(WriteFile(install + L"\\Tallisko.exe.txt", "not it"));

  testsupport::DebugOutputRecorder debug_output;
  EXPECT_TRUE(VideViduDeployManager::Instance()->LaunchInstalled(install));
  EXPECT_EQ(debug_output.Text(), "") << "a start says nothing";
  const auto marker = WaitForMarker(install + L"\\bin");
  // Must stop the test on failure, as the lines below index the marker up to 2.
  ASSERT_EQ(marker.size(), 3u);
  // The quotes matter because the install folder's name has spaces.
  EXPECT_EQ(marker[0], "\"" + testenv::Utf8(install) + "\\bin\\Tallisko.exe\"");
  // The current folder is the install folder itself, not bin, where the program lies.
  EXPECT_EQ(marker[2], testenv::Utf8(install));
  // LaunchInstalled returns only a bool, so the id comes from the marker. A copy left running
  // would break the next test, which expects no Tallisko.exe in the process list.
  TerminateNamedProcessAndWait(static_cast<DWORD>(std::stoul(marker[1])), L"Tallisko.exe");
}

// Every road on which the product does not start gives false and one line saying why.
TEST(LaunchInstalled, NothingStartedIsReportedWithTheReason) {
  const std::wstring install = FreshFolder(L"launch-case");
  ASSERT_TRUE(CopyFileW(StandInProduct().c_str(), (install + L"\\tallisko.EXE").c_str(), FALSE));
  const std::string folder = testenv::Utf8(install);
  // Error 2 is the system's "file not found" and 267 its "directory name is invalid", given here
  // for a path that names a file. Both expected lines stop at the bracket, which leaves the text
  // after it open.
  const struct {
    std::wstring folder;
    std::string line;
  } cases[] = {
      {install, "Tallisko launch: not started: no Tallisko.exe in " + folder},  // only a copy in other letter case
      {install + L"\\missing", "Tallisko launch: not started: " + folder + "\\missing is not a folder: error 2 ("},
      {install + L"\\tallisko.EXE", "Tallisko launch: not started: " + folder + "\\tallisko.EXE is not a folder: error 267 ("},
  };
  for (const auto& c : cases) {
    testsupport::DebugOutputRecorder debug_output;
    EXPECT_FALSE(VideViduDeployManager::Instance()->LaunchInstalled(c.folder)) << testenv::Utf8(c.folder);
    // rfind with position 0 can match only at the very start, so this tests that the output begins
    // with the expected line.
    EXPECT_EQ(debug_output.Text().rfind(c.line, 0), 0u) << debug_output.Text();
  }
  EXPECT_TRUE(FindProcessIdsByName(L"Tallisko.exe").empty()) << "a started process would be listed at once";
  // A started copy would write its marker beside itself, in this folder.
  EXPECT_FALSE(Exists(install + L"\\Tallisko.marker"));
}

// A program the system refuses to start: the caller hears of it, and the line carries the
// system's error code.
TEST(LaunchInstalled, AProgramTheSystemCannotStartGivesFalseAndTheErrorCode) {
  const std::wstring install = FreshFolder(L"launch-refused");
  // The file has the right name, so the search succeeds and the failure comes from the start
  // itself.
  ASSERT_TRUE(WriteFile(install + L"\\Tallisko.exe", "not a program"));
  testsupport::DebugOutputRecorder debug_output;
  EXPECT_FALSE(VideViduDeployManager::Instance()->LaunchInstalled(install));
  const std::string line = debug_output.LineWith("Tallisko launch: ");
  // The expected text ends before the number, so the test does not depend on which error code the
  // system gives for such a file.
  EXPECT_EQ(line.rfind("Tallisko launch: could not start " + testenv::Utf8(install) + "\\Tallisko.exe: error ", 0), 0u)
      << debug_output.Text();
}

}  // namespace
