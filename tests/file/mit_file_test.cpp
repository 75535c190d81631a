// CMitFile on real files: opening modes, line reading, positions, write times.
#include <gtest/gtest.h>

#include <windows.h>

#include "file/mit_file.h"
#include "scratch_dir.h"

namespace {

// Opening with CREATE_ALWAYS makes the last folder of the path when it is missing, and only that
// one. Here a exists, so b is made and the write lands in it; below, x and y are both missing and
// the open fails.
TEST(MitFile, CreateAlwaysMakesOneParentLevel) {
  const std::wstring dir = scratch::FreshDir();
  CreateDirectoryW((dir + L"\\a").c_str(), nullptr);
  CMitFile f;
  EXPECT_NE(nullptr, f.Open((dir + L"\\a\\b\\c.txt").c_str(), CREATE_ALWAYS, GENERIC_WRITE));
  EXPECT_TRUE(f.Write("abc", 3));
  f.Close();
  EXPECT_EQ("abc", scratch::ReadFile(dir + L"\\a\\b\\c.txt"));

  const std::wstring deep = dir + L"\\x\\y\\c.txt";
  EXPECT_EQ(nullptr, f.Open(deep.c_str(), CREATE_ALWAYS, GENERIC_WRITE));
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(deep, f.Path());  // kept although the open failed
  EXPECT_EQ(nullptr, f.OpenRead(dir + L"\\missing.txt"));
}

TEST(MitFile, ReadLineSkipsLineEndsAndCutsLongLines) {
  const std::wstring dir = scratch::FreshDir();
  scratch::WriteFile(dir + L"\\lines.txt", "x\r\n\r\ny");
  CMitFile f;
  ASSERT_NE(nullptr, f.OpenRead(dir + L"\\lines.txt"));
  // The bytes are x, CR LF, CR LF, y. The blank line is skipped and not returned as an empty
  // string, so the second call gives y; an empty result here means there is nothing left.
  EXPECT_EQ("x", f.ReadLine());
  EXPECT_FALSE(f.IsEnd());
  EXPECT_EQ("y", f.ReadLine());
  EXPECT_TRUE(f.IsEnd());
  EXPECT_EQ("", f.ReadLine());

  // The explicit length 5 keeps the leading zero byte, which a plain C string would end at.
  scratch::WriteFile(dir + L"\\long.txt", std::string(10000, 'q') + "\nnext\rz" + std::string("\0tail", 5));
  ASSERT_NE(nullptr, f.OpenRead(dir + L"\\long.txt"));
  // One call returns at most 8191 characters, and the next goes on in the same line: 8191 + 1809 =
  // 10000.
  EXPECT_EQ(8191u, f.ReadLine().size());
  EXPECT_EQ(1809u, f.ReadLine().size());
  EXPECT_EQ("next", f.ReadLine());
  EXPECT_EQ("z", f.ReadLine());  // cut at the zero byte
  EXPECT_TRUE(f.IsEnd());
}

TEST(MitFile, PositionsSizesAndReadResults) {
  const std::wstring dir = scratch::FreshDir();
  CMitFile f;
  ASSERT_NE(nullptr, f.Open((dir + L"\\p.bin").c_str(), CREATE_ALWAYS, GENERIC_READ | GENERIC_WRITE));
  EXPECT_TRUE(f.WriteLine("\xE4\xB8\xAD line"));
  // Three UTF-8 bytes, five for the space and the word, and two for the line end make 10.
  EXPECT_EQ(10, f.GetSize());
  EXPECT_EQ(10, f.Tell());
  EXPECT_TRUE(f.IsEnd());
  // Seek returns the new absolute position: 3, then 3 - 2 = 1, then 10 - 2 = 8.
  EXPECT_EQ(3, f.Seek(3, FILE_BEGIN));
  EXPECT_EQ(1, f.Seek(-2, FILE_CURRENT));
  EXPECT_EQ(8, f.Seek(-2, FILE_END));
  EXPECT_EQ(0, f.Seek(0, FILE_BEGIN));
  char buf[16] = {};
  DWORD got = 0;
  EXPECT_EQ(0, f.Read(buf, 4, &got));  // 0 means success
  EXPECT_EQ(4u, got);
  EXPECT_EQ(std::string("\xE4\xB8\xAD "), std::string(buf, 4));
  f.Close();

  ASSERT_NE(nullptr, f.Open((dir + L"\\p.bin").c_str(), OPEN_EXISTING, GENERIC_WRITE));
  EXPECT_EQ(1, f.Read(buf, 4, &got));  // a handle without read access: 1 means failure
  f.Close();

  // Clearing the error code first proves that IsEnd on a closed file sets it to -1 itself.
  SetLastError(0);
  EXPECT_TRUE(f.IsEnd());
  EXPECT_EQ(static_cast<DWORD>(-1), GetLastError());
  EXPECT_EQ(0, f.Tell());
  EXPECT_EQ(0, f.Seek(5, FILE_BEGIN));
  EXPECT_EQ("", f.ReadLine());
}

TEST(MitFile, WriteTimesAreTheFilesUtcSeconds) {
  const std::wstring dir = scratch::FreshDir();
  const std::wstring path = dir + L"\\t.txt";
  CMitFile f;
  ASSERT_NE(nullptr, f.Open(path.c_str(), CREATE_ALWAYS, GENERIC_READ | GENERIC_WRITE));
  // 2024-07-15 14:25:30.9 UTC: a summer time, whatever the season now.
  const ULONGLONG ticks = (1721053530ULL * 10000000ULL) + 9000000ULL + 116444736000000000ULL;
  // FILETIME counts 100 ns units from 1601, so the sum above adds the distance to 1970. Its
  // 9000000 units are 0.9 s, which the expected values drop and do not round up.
  FILETIME ft{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  HANDLE raw = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, raw);
  ASSERT_TRUE(SetFileTime(raw, nullptr, nullptr, &ft));
  CloseHandle(raw);
  EXPECT_EQ(1721053530, f.GetLastWriteTime().GetTime());
  EXPECT_EQ(1721053530, f.GetPathWriteTime().GetTime());
  f.Close();
  EXPECT_EQ(-1, f.GetLastWriteTime().GetTime());
  EXPECT_EQ(1721053530, f.GetPathWriteTime().GetTime());  // by the stored path
  // A failed open still replaces the stored path, so the time of t.txt is no longer found.
  f.Open((dir + L"\\nothing-here").c_str(), OPEN_EXISTING, GENERIC_READ);
  EXPECT_EQ(-1, f.GetPathWriteTime().GetTime());
}

}  // namespace
