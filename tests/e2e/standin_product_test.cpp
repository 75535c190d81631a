// The stand-in product the packages carry: records how it was started and shows its window.
#include <gtest/gtest.h>

#include "test_env.h"
#include "ui_driver.h"

namespace {

TEST(StandInProduct, RecordsItsCommandLineAndShowsItsWindowUntilClosed) {
  // The space and the non-ASCII characters put both kinds of path through the copy, the start and
  // the marker.
  const std::wstring folder = testenv::OutDir() + L"\\standin \u4ea7\u54c1";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring exe = folder + L"\\Tallisko.exe";
  ASSERT_TRUE(CopyFileW((testenv::BuildDir() + L"\\tests\\standins\\Tallisko.exe").c_str(), exe.c_str(), FALSE));
  // A marker left by an earlier run could otherwise be read as this run's.
  DeleteFileW((folder + L"\\Tallisko.marker").c_str());

  e2e::Process p = e2e::Process::Start(exe, L"-e=1");
  ASSERT_TRUE(p.ok());
  HWND w = e2e::WaitForWindow(p.pid(), L"TalliskoStandIn", 30000);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(e2e::WindowTitle(w), L"Tallisko");
  std::string marker = testenv::ReadFileBytes(folder + L"\\Tallisko.marker");
  EXPECT_NE(marker.find("Tallisko.exe\" -e=1\n"), std::string::npos) << marker;
  // The newlines on both sides demand a whole line, so process id 12 is not found inside 123.
  EXPECT_NE(marker.find("\n" + std::to_string(p.pid()) + "\n"), std::string::npos) << marker;

  PostMessageW(w, WM_CLOSE, 0, 0);
  DWORD code = 99;
  EXPECT_TRUE(p.WaitExit(30000, &code));
  EXPECT_EQ(code, 0u);
  // Windows does not delete the file of a running program, so this follows the exit;
  // RemoveDirectoryW then needs the folder empty.
  DeleteFileW(exe.c_str());
  DeleteFileW((folder + L"\\Tallisko.marker").c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
