// On a system whose ANSI code page is 936 (GBK): narrow paths and names stay Chinese end to end.
#include <gtest/gtest.h>

#include <windows.h>


#include "scratch_dir.h"
#include "util/encoding.h"
#include "util/file_utils.h"
#include "util/text_records.h"

namespace {

class Cp936 : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test bodies from running, so the GBK bytes spelled out
  // below are never compared under another code page.
  void SetUp() override { ASSERT_EQ(936u, GetACP()) << "run with LC_ALL=zh_CN.UTF-8 and the compiled locale"; }
};

TEST_F(Cp936, Utf8NamesBecomeGbk) {
  EXPECT_EQ("\xD6\xD0", Utf8ToAnsi("\xE4\xB8\xAD"));
  EXPECT_EQ("\xD6\xD0", WideToAnsi(L"\u4E2D"));
  // The bytes read 中,1,文 in UTF-8: three bytes per character go in, two bytes of GBK come out, for
  // the name and the extra field alike.
  auto records = ParseTextRecords(std::vector<char>{'\xE4', '\xB8', '\xAD', ',', '1', ',', '\xE6', '\x96', '\x87'});
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("\xD6\xD0", records[0].name.str());
  EXPECT_EQ("\xCE\xC4", records[0].extra[0].str());
}

TEST_F(Cp936, ChineseNamesAreCarriedExactlyAndOtherScriptsAreNot) {
  std::string out;
  EXPECT_TRUE(WideToAnsiExactly(L"C:\\\u4E0B\u8F7D\\\u4E2D.exe", out));
  EXPECT_EQ("C:\\\xCF\xC2\xD4\xD8\\\xD6\xD0.exe", out);
  EXPECT_FALSE(WideToAnsiExactly(L"\u0E01.exe", out)) << "Thai has no place in GBK";
  // The refused call also empties out, which still held the path from the call before.
  EXPECT_EQ("", out);
}

TEST_F(Cp936, FoldersMadeForAGbkPathAreTheOnesTheFileIsWrittenIn) {
  const std::wstring dir = scratch::FreshDir();
  const std::string file = scratch::Narrow(dir) + "\\\xD6\xD0\xCE\xC4\\\xD6\xD0.txt";  // 中文\中.txt
  ASSERT_TRUE(EnsureDirectory(file.c_str()));
  EXPECT_TRUE(scratch::Exists(dir + L"\\\u4E2D\u6587"));
  ASSERT_TRUE(WriteBytesToFile(file.c_str(), {'o', 'k'}));
  // Reading through the wide path shows that the narrow GBK bytes led to this very folder and
  // file.
  EXPECT_EQ("ok", scratch::ReadFile(dir + L"\\\u4E2D\u6587\\\u4E2D.txt"));
  // Two bytes were written; ReadFileBytes adds a zero after them.
  EXPECT_EQ(3u, ReadFileBytes(file.c_str()).size());
  EXPECT_EQ(scratch::Narrow(dir) + "\\\xD6\xD0\xCE\xC4", GetParentFolderA(file.c_str()).str());
  EXPECT_TRUE(FileExistsA(file.c_str()));
  EXPECT_TRUE(RemoveFileA(file.c_str()));
}

}  // namespace
