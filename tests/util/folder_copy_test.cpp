// Copying folder trees, including a link that leads back into the tree.
#include <gtest/gtest.h>

#include <windows.h>

#include "scratch_dir.h"
#include "util/folder_copy.h"

namespace {

TEST(CopyFolder, CopiesTheTreeOverwritesSameNamesKeepsOthers) {
  const std::wstring dir = scratch::FreshDir();
  const std::wstring src = dir + L"\\src", dst = dir + L"\\dst";
  CreateDirectoryW(src.c_str(), nullptr);
  CreateDirectoryW((src + L"\\sub").c_str(), nullptr);
  CreateDirectoryW((src + L"\\sub\\\u6587\u4EF6").c_str(), nullptr);
  CreateDirectoryW((src + L"\\empty").c_str(), nullptr);
  scratch::WriteFile(src + L"\\a.txt", "new a");
  // The length 4 is needed because the text starts with a zero: built from the bare literal, the
  // string would be empty. The other bytes are ones that a copy in text mode could change.
  scratch::WriteFile(src + L"\\sub\\b.bin", std::string("\0\r\n\x1A", 4));
  scratch::WriteFile(src + L"\\sub\\\u6587\u4EF6\\c.txt", "deep");
  CreateDirectoryW(dst.c_str(), nullptr);
  // The old content is longer than the 5 bytes of "new a", so a copy that wrote over it without
  // truncating would leave a tail behind.
  scratch::WriteFile(dst + L"\\a.txt", "old a, longer than the new one");
  scratch::WriteFile(dst + L"\\keep.txt", "kept");

  CopyFolder(src, dst);
  EXPECT_EQ("new a", scratch::ReadFile(dst + L"\\a.txt"));
  EXPECT_EQ("kept", scratch::ReadFile(dst + L"\\keep.txt"));
  EXPECT_EQ(std::string("\0\r\n\x1A", 4), scratch::ReadFile(dst + L"\\sub\\b.bin"));
  EXPECT_EQ("deep", scratch::ReadFile(dst + L"\\sub\\\u6587\u4EF6\\c.txt"));
  EXPECT_TRUE(scratch::Exists(dst + L"\\empty"));
}

TEST(CopyFolder, MissingSourceOrAFileAsSourceDoesNothing) {
  const std::wstring dir = scratch::FreshDir();
  CopyFolder(dir + L"\\nope", dir + L"\\dst1");
  // A refused source must not leave an empty destination folder either, so the check is on the
  // folder itself.
  EXPECT_FALSE(scratch::Exists(dir + L"\\dst1"));
  scratch::WriteFile(dir + L"\\file", "x");
  CopyFolder(dir + L"\\file", dir + L"\\dst2");
  EXPECT_FALSE(scratch::Exists(dir + L"\\dst2"));
}

TEST(CopyFolder, ALinkBackIntoTheTreeEndsAndOtherLinksAreFollowed) {
  // src\sub\loop -> src, src\ext -> outside (made on the Linux side by make-links.sh).
  const std::wstring src = scratch::LinkTree() + L"\\src";
  // Going through the link once and down again reaches src\sub\f.txt. Without this check the last
  // expectation would also pass when no link exists at all.
  ASSERT_TRUE(scratch::Exists(src + L"\\sub\\loop\\sub\\f.txt")) << "make-links.sh did not run";
  // The link tree is made outside the tests, so just the destination comes from FreshDir, which
  // would empty the folder it returns.
  const std::wstring dst = scratch::FreshDir() + L"\\dst";
  CopyFolder(src, dst);
  EXPECT_EQ("f\n", scratch::ReadFile(dst + L"\\sub\\f.txt"));
  EXPECT_EQ("o\n", scratch::ReadFile(dst + L"\\ext\\o.txt"));  // a link out of the tree is followed
  EXPECT_FALSE(scratch::Exists(dst + L"\\sub\\loop"));          // the loop is not entered
}

}  // namespace
