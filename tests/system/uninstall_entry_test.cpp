// The product's uninstall entry in the real registry.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>

#include "system/uninstall_entry.h"

namespace {

// The name is joined on without a separator, so the prefix has to end in a backslash for this to
// be a key below it.
const std::wstring kKey = std::wstring(kUninstallKeyPrefix) + L"Tallisko";

// Every value of the entry: name -> (type, text).
std::map<std::wstring, std::pair<DWORD, std::wstring>> Values() {
  std::map<std::wstring, std::pair<DWORD, std::wstring>> all;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return all;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    // RegEnumValueW overwrites nameLen with the length it found, so the room of 256 characters has
    // to be set again on each round; size below likewise.
    DWORD nameLen = 256, type = 0;
    BYTE data[2048] = {};
    // The last two bytes of the zeroed buffer are held back, so a text stored without its null
    // still ends inside the buffer.
    DWORD size = sizeof data - sizeof(wchar_t);
    // The walk ends at the first failure, normally the end of the list. A value over 2046 bytes
    // would end it too and show as a count that is too low.
    if (RegEnumValueW(key, i, name, &nameLen, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    all[name] = {type, reinterpret_cast<const wchar_t*>(data)};
  }
  RegCloseKey(key);
  return all;
}

// Looks for the key itself, so an entry stripped of its values still counts as existing.
bool EntryExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

class UninstallEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey.c_str()); }
  void TearDown() override { RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey.c_str()); }
};

TEST_F(UninstallEntryTest, FourValuesNameTheFolderItsUninstallerAndIcon) {
  WriteUninstallEntry(L"C:\\Program Files (x86)\\Tallisko");
  auto v = Values();
  // This has to come before the lookups, since operator[] on the map adds an empty value for a
  // missing name. It also fails when a fifth value is written.
  ASSERT_EQ(v.size(), 4u);
  const std::pair<DWORD, std::wstring> sz = {REG_SZ, L""};
  EXPECT_EQ(v[L"DisplayName"], std::make_pair(sz.first, std::wstring(L"Tallisko")));
  EXPECT_EQ(v[L"InstallLocation"], std::make_pair(sz.first, std::wstring(L"C:\\Program Files (x86)\\Tallisko")));
  // This value is a command line, so the path with its spaces stands in quotes; the folder and the
  // icon path are stored without them.
  EXPECT_EQ(v[L"UninstallString"],
            std::make_pair(sz.first, std::wstring(L"\"C:\\Program Files (x86)\\Tallisko\\Uninstall.exe\"")));
  EXPECT_EQ(v[L"DisplayIcon"], std::make_pair(sz.first, std::wstring(L"C:\\Program Files (x86)\\Tallisko\\Tallisko.exe")));
}

TEST_F(UninstallEntryTest, ASecondInstallOverwritesAndDeletionNeedsTheName) {
  WriteUninstallEntry(L"C:\\Old");
  WriteUninstallEntry(L"D:\\应用\\Tallisko");
  auto v = Values();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[L"InstallLocation"].second, L"D:\\应用\\Tallisko");
  EXPECT_EQ(v[L"UninstallString"].second, L"\"D:\\应用\\Tallisko\\Uninstall.exe\"");

  // Prefix plus an empty name is the key that holds the uninstall entries of other programs as
  // well. The call must therefore do nothing, and the parent key is opened below to see that it is
  // still there.
  DeleteUninstallEntry(L"");
  EXPECT_TRUE(EntryExists()) << "an empty name deletes nothing";
  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKeyPrefix, 0, KEY_READ, &parent), ERROR_SUCCESS);
  RegCloseKey(parent);

  DeleteUninstallEntry(L"Tallisko");
  EXPECT_FALSE(EntryExists());
  DeleteUninstallEntry(L"Tallisko");  // nothing left: still harmless
  EXPECT_FALSE(EntryExists());
}

}  // namespace
