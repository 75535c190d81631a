// Under a Chinese ANSI code page (936; this executable runs with LC_ALL=zh_CN.UTF-8), Chinese folder
// and entry names have a narrow form, and the install goes through with them.
#include <gtest/gtest.h>

#include <windows.h>

#include "deploy/ansi_path.h"
#include "deploy/deploy_manager.h"
#include "deploy/deploy_progress.h"
#include "deploy/zip_extract.h"
#include "folders.h"
#include "message_collector.h"
#include "test_zip.h"

namespace {

TEST(ChineseCodePage, PathsAndEntryNamesKeepTheirCharacters) {
  ASSERT_EQ(GetACP(), 936u);
  EXPECT_EQ(AnsiPathFromWide(L"C:\\中文"), "C:\\\xD6\xD0\xCE\xC4");

  const std::wstring root = FreshFolder(L"cp936 解压");
  const std::wstring dest = root + L"\\目标 文件夹";
  CreateDirectoryW(dest.c_str(), nullptr);
  ASSERT_TRUE(WriteTestZip(root + L"\\包.zip",
                           {{"产品/", ""}, {"产品/Tallisko.exe", "exe"}, {"产品/数据/说明.txt", "说明"}},
                           TALLISKO_TEST_PACKAGE_PASSWORD));
  ASSERT_TRUE(ExtractZipToFolder(AnsiPathFromWide(root + L"\\包.zip").c_str(), AnsiPathFromWide(dest).c_str(), {}));
  EXPECT_EQ(testenv::ReadFileBytes(dest + L"\\数据\\说明.txt"), "说明");
  EXPECT_EQ(testenv::ReadFileBytes(dest + L"\\Tallisko.exe"), "exe");
  EXPECT_FALSE(Exists(dest + L"\\产品"));
}

// "乗" is 0x81 0x5C in code page 936: its narrow form ends in the byte of a backslash. Whether an
// entry is a folder is a matter of its own name, not of that byte.
TEST(ChineseCodePage, ANameWhoseLastByteLooksLikeABackslashIsStillAFile) {
  ASSERT_EQ(GetACP(), 936u);
  ASSERT_EQ(AnsiPathFromWide(L"乗"), "\x81\x5C");
  const std::wstring root = FreshFolder(L"cp936 trail");
  const std::wstring dest = root + L"\\dest";
  CreateDirectoryW(dest.c_str(), nullptr);
  ASSERT_TRUE(WriteTestZip(root + L"\\p.zip",
                           {{"产品/Tallisko.exe", "exe"}, {"产品/乗", "file"}, {"产品/数据/乗/", ""},
                            {"产品/数据/乗/里乗", "inside"}},
                           TALLISKO_TEST_PACKAGE_PASSWORD));
  ASSERT_TRUE(ExtractZipToFolder(AnsiPathFromWide(root + L"\\p.zip").c_str(), AnsiPathFromWide(dest).c_str(), {}));
  EXPECT_EQ(testenv::ReadFileBytes(dest + L"\\乗"), "file");
  EXPECT_TRUE(GetFileAttributesW((dest + L"\\数据\\乗").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(testenv::ReadFileBytes(dest + L"\\数据\\乗\\里乗"), "inside");
}

TEST(ChineseCodePage, ThePackageInstallsIntoAChineseFolder) {
  ASSERT_EQ(GetACP(), 936u);
  const std::wstring folder = FreshFolder(L"安装 目录");
  MessageCollector window;
  ASSERT_EQ(VideViduDeployManager::Instance()->StartDownload(testenv::ServerUrl(testenv::kPackagePath), folder,
                                                            window.hwnd()),
            kDeployProgress);
  ASSERT_TRUE(window.WaitForFinal());
  EXPECT_EQ(window.Codes().back(), kDeployDone);
  EXPECT_EQ(testenv::ReadFileBytes(folder + L"\\Tallisko.exe"), testenv::ReadFileBytes(StandInProduct()));
  EXPECT_TRUE(Exists(folder + L"\\lib\\data.bin"));
  EXPECT_FALSE(Exists(folder + L"\\Vantor.tmp"));
}

}  // namespace
