// Names below the install folder that the system rewrites before it opens them: dots and spaces at
// the end of a part ("...", ". .", "a."), "..", a stream (":"), a device (NUL). Whatever the
// installer makes or writes with such a name must land inside the install folder or not at all;
// a file beside the install folder keeps its bytes and no new one appears there.
#include <gtest/gtest.h>

#include <windows.h>

#include <set>

#include "deploy/inside_files.h"
#include "system/directory_tree.h"
#include "test_env.h"

namespace {

bool Exists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::set<std::wstring> Names(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (wcscmp(data.cFileName, L".") != 0 && wcscmp(data.cFileName, L"..") != 0) names.insert(data.cFileName);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return names;
}

bool Write(const std::wstring& path, const std::string& data) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == data.size();
}

TEST(InsideFolder, RewrittenNamesNeverReachBesideTheFolder) {
  const std::wstring root = testenv::OutDir() + L"\\inside-names";
  const std::wstring install = root + L"\\install";
  const wchar_t* const names[] = {
      L"..\\x.txt",       L"...\\x.txt",       L"... \\x.txt",    L". .\\x.txt",    L".. \\x.txt",
      L"..\\\\x.txt",     L"a\\..\\..\\x.txt", L"a\\...\\..\\x.txt", L"....\\..\\x.txt", L"..:x.txt",
      L"x.txt",           L"...",              L"..",           L"NUL",           L"lib\\CON.txt",
      L"AUX",             L"a:b",              L"lib\\x.txt:s",
  };
  for (const wchar_t* name : names) {
    SCOPED_TRACE(testenv::Utf8(name));
    DeleteDirectoryTree(root);
    ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(install.c_str(), nullptr));
    ASSERT_TRUE(Write(root + L"\\x.txt", "keep"));
    const InsideFolder inside(install);
    ASSERT_TRUE(inside.ok());

    const std::wstring relative(name);
    const size_t cut = relative.rfind(L'\\');
    if (cut != std::wstring::npos) inside.MakeFolders(relative.substr(0, cut));
    win::UniqueHandle file = inside.OpenForWriting(relative);
    if (file) {
      DWORD written = 0;
      EXPECT_TRUE(WriteFile(file.get(), "new", 3, &written, nullptr));
      file.reset();
    }
    EXPECT_EQ(testenv::ReadFileBytes(root + L"\\x.txt"), "keep");
    EXPECT_EQ(Names(root), (std::set<std::wstring>{L"install", L"x.txt"}));
  }
}

}  // namespace
