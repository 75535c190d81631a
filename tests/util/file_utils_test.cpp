// Whole-file reads and writes, folders on demand, on the real file system under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "scratch_dir.h"
#include "util/file_utils.h"

namespace {

using scratch::Narrow;

std::vector<char> Bytes(const std::string& s) { return std::vector<char>(s.begin(), s.end()); }

TEST(EnsureDirectory, MakesEveryMissingFolderOfAFilePath) {
  const std::wstring dir = scratch::FreshDir();
  const std::string file = Narrow(dir + L"\\a\\b\\c.txt");
  EXPECT_TRUE(EnsureDirectory(file.c_str()));
  EXPECT_TRUE(scratch::Exists(dir + L"\\a\\b"));
  EXPECT_FALSE(scratch::Exists(dir + L"\\a\\b\\c.txt"));
  EXPECT_TRUE(EnsureDirectory(file.c_str()));  // again: it exists
  EXPECT_FALSE(EnsureDirectory("c.txt"));       // no folder part
  EXPECT_FALSE(EnsureDirectory(nullptr));
}

TEST(EnsureDirectory, AFileInTheWayIsNoFolder) {
  const std::wstring dir = scratch::FreshDir();
  scratch::WriteFile(dir + L"\\plain", "x");
  EXPECT_FALSE(EnsureDirectory(Narrow(dir + L"\\plain\\c.txt").c_str()));
  EXPECT_FALSE(EnsureDirectory(Narrow(dir + L"\\plain\\deeper\\c.txt").c_str()));
}

TEST(ReadWriteBytes, BinaryContentComesBackExactly) {
  const std::wstring dir = scratch::FreshDir();
  const std::string content("line1\r\nline2\x1A" "after\0zero\r", 23);
  const std::string path = Narrow(dir + L"\\sub\\data.bin");
  ASSERT_TRUE(WriteBytesToFile(path.c_str(), Bytes(content)));
  EXPECT_EQ(content, scratch::ReadFile(dir + L"\\sub\\data.bin"));

  std::vector<char> back = ReadFileBytes(path.c_str());
  ASSERT_EQ(content.size() + 1, back.size());
  EXPECT_EQ(content, std::string(back.data(), content.size()));
  EXPECT_EQ('\0', back.back());
}

TEST(ReadWriteBytes, EmptyMissingAndOverwrittenFiles) {
  const std::wstring dir = scratch::FreshDir();
  const std::string empty = Narrow(dir + L"\\empty.bin");
  ASSERT_TRUE(WriteBytesToFile(empty.c_str(), {}));
  EXPECT_EQ(std::vector<char>(1, '\0'), ReadFileBytes(empty.c_str()));
  EXPECT_TRUE(ReadFileBytes(Narrow(dir + L"\\missing.bin").c_str()).empty());

  const std::string file = Narrow(dir + L"\\f.txt");
  ASSERT_TRUE(WriteBytesToFile(file.c_str(), Bytes("a much longer first content")));
  ASSERT_TRUE(WriteBytesToFile(file.c_str(), Bytes("short")));
  EXPECT_EQ("short", scratch::ReadFile(dir + L"\\f.txt"));
}

TEST(ReadWriteBytes, WritesThatCannotHappenSayFalse) {
  const std::wstring dir = scratch::FreshDir();
  // A path naming a folder writes nothing and says so.
  EXPECT_FALSE(WriteBytesToFile(Narrow(dir + L"\\newdir\\").c_str(), Bytes("x")));
  EXPECT_FALSE(scratch::Exists(dir + L"\\newdir"));
  EXPECT_FALSE(WriteBytesToFile("", Bytes("x")));
  // A file another handle holds without sharing writes is kept as it was. (A read-only attribute
  // would not do here: Wine leaves it to the Unix permissions, which root passes.)
  scratch::WriteFile(dir + L"\\held.txt", "old");
  HANDLE held = CreateFileW((dir + L"\\held.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  EXPECT_FALSE(WriteBytesToFile(Narrow(dir + L"\\held.txt").c_str(), Bytes("new")));
  CloseHandle(held);
  EXPECT_EQ("old", scratch::ReadFile(dir + L"\\held.txt"));
  // The folder cannot be made: a file stands in its place.
  scratch::WriteFile(dir + L"\\blocker", "");
  EXPECT_FALSE(WriteBytesToFile(Narrow(dir + L"\\blocker\\f.txt").c_str(), Bytes("x")));
}

TEST(FileQueries, ExistsRemoveAndParent) {
  const std::wstring dir = scratch::FreshDir();
  const std::string file = Narrow(dir + L"\\gone.txt");
  scratch::WriteFile(dir + L"\\gone.txt", "x");
  EXPECT_TRUE(FileExistsA(file.c_str()));
  EXPECT_TRUE(FileExistsA(Narrow(dir).c_str()));
  EXPECT_TRUE(RemoveFileA(file.c_str()));
  EXPECT_FALSE(FileExistsA(file.c_str()));
  EXPECT_FALSE(RemoveFileA(file.c_str()));
  EXPECT_EQ(Narrow(dir), GetParentFolderA(file.c_str()).str());
  EXPECT_EQ("C:\\a", GetParentFolderA("C:\\a\\b.txt").str());
  EXPECT_EQ("", GetParentFolderA("b.txt").str());
}

}  // namespace
