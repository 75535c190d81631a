// Path and folder helpers with their 512-character buffers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "file/path_utils.h"
#include "scratch_dir.h"

namespace {

// Turns a thrown runtime_error into its text so that tests can compare messages. Other exception
// types pass through and fail the test.
template <typename F>
std::string Thrown(F f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "nothing";
}

TEST(PathUtils, ParentFolderAndFileName) {
  struct Case {
    const wchar_t* path;
    const wchar_t* parent;
    const wchar_t* name;
  } cases[] = {
      {L"C:\\dir\\name.txt", L"C:\\dir", L"name.txt"},
      {L"name.txt", L"", L"name.txt"},
      {L"\\name", L"", L"\\name"},  // the backslash at index 0 is not examined
      {L"C:\\dir\\", L"C:\\dir", L""},
      {L"", L"", L""},
  };
  for (const Case& c : cases) {
    wchar_t parent[kPathBufferChars], name[64];
    // Both helpers cut at the last backslash and leave it out of either part, so a path that ends
    // in one has an empty name.
    EXPECT_STREQ(c.parent, GetParentFolder(c.path, parent)) << c.path;
    EXPECT_STREQ(c.name, GetFileNameOfPath(c.path, name, 64)) << c.path;
  }
  wchar_t name[16];
  // The size counts the terminator: name.txt has 8 characters and needs 9, so 8 throws.
  EXPECT_STREQ(L"name.txt", GetFileNameOfPath(L"C:\\dir\\name.txt", name, 9));
  EXPECT_EQ(kBufferTooSmall, Thrown([&] { GetFileNameOfPath(L"C:\\dir\\name.txt", name, 8); }));
  EXPECT_EQ(nullptr, GetParentFolder(nullptr, name));
  EXPECT_EQ(nullptr, GetFileNameOfPath(nullptr, name, 16));
  EXPECT_EQ(nullptr, GetParentFolder(L"C:\\a\\b", nullptr));  // nothing copied
  // The message is compared byte by byte, so saving the constant in another encoding fails here.
  EXPECT_EQ(std::string("\xBB\xBA\xB3\xE5\xCC\xAB\xD0\xA1"), kBufferTooSmall);
}

TEST(PathUtils, ParentFoldersLongerThanTheBufferThrow) {
  wchar_t parent[kPathBufferChars];
  // A parent of 511 characters plus its terminator fills the 512-character buffer exactly; one
  // more character has no room for the terminator.
  const std::wstring fits = std::wstring(511, L'p') + L"\\f";   // backslash at index 511
  const std::wstring over = std::wstring(512, L'p') + L"\\f";   // backslash at index 512
  EXPECT_EQ(std::wstring(511, L'p'), GetParentFolder(fits.c_str(), parent));
  EXPECT_EQ(kBufferTooSmall, Thrown([&] { GetParentFolder(over.c_str(), parent); }));
  // The length is checked even without a destination: a long path throws where a short one returns
  // null.
  EXPECT_EQ(kBufferTooSmall, Thrown([&] { GetParentFolder(over.c_str(), nullptr); }));
}

TEST(PathUtils, ExecutableAndSystemFolders) {
  const std::wstring path = GetModulePath();
  const std::wstring dir = GetModuleDirectory();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(L'\\', path.back());
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(L'\\', dir.back());
  // The directory is a prefix of the path, and no backslash follows it, so it ends exactly where
  // the file name starts.
  EXPECT_EQ(0u, path.find(dir));
  EXPECT_EQ(std::wstring::npos, path.find(L'\\', dir.size()));
  wchar_t buf[kPathBufferChars];
  EXPECT_EQ(dir, GetModuleFolder(buf));
  EXPECT_EQ(nullptr, GetModuleFolder(nullptr));
  EXPECT_TRUE(scratch::Exists(GetSystemFolder() + L"\\kernel32.dll"));
}

TEST(PathUtils, FoldersAttributesAndDeleteAccess) {
  const std::wstring dir = scratch::FreshDir();
  // An existing folder counts as success, but a missing parent is not made, so no\such fails.
  EXPECT_TRUE(CreateFolder((dir + L"\\new").c_str()));
  EXPECT_TRUE(CreateFolder((dir + L"\\new").c_str()));  // already there
  EXPECT_FALSE(CreateFolder((dir + L"\\no\\such").c_str()));
  EXPECT_FALSE(CreateFolder(nullptr));

  const std::wstring file = dir + L"\\ro.txt";
  scratch::WriteFile(file, "x");
  EXPECT_TRUE(IsFileWritable(file.c_str()));
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(IsFileWritable(file.c_str()));
  EXPECT_EQ(0, ResetFileAttributes(file.c_str()));
  EXPECT_TRUE(IsFileWritable(file.c_str()));
  EXPECT_FALSE(IsFileWritable((dir + L"\\missing").c_str()));
  EXPECT_FALSE(IsFileWritable(nullptr));
  // The result is 0 for a missing file too, so it does not tell whether attributes were changed.
  EXPECT_EQ(0, ResetFileAttributes((dir + L"\\missing").c_str()));

  HANDLE h = OpenForDelete(file.c_str());
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  // Setting the disposition succeeds only on a handle with delete access, which is what
  // OpenForDelete has to provide. The file disappears when the handle closes, so its absence is
  // checked after CloseHandle.
  FILE_DISPOSITION_INFO dispose{TRUE};
  EXPECT_TRUE(SetFileInformationByHandle(h, FileDispositionInfo, &dispose, sizeof dispose));
  CloseHandle(h);
  EXPECT_FALSE(scratch::Exists(file));
  // Failure is INVALID_HANDLE_VALUE, not null, so callers must compare with that.
  EXPECT_EQ(INVALID_HANDLE_VALUE, OpenForDelete(file.c_str()));
}

}  // namespace
