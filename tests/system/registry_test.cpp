// Registry string values, written into the real registry and read back.
#include <gtest/gtest.h>

#include <windows.h>

#include "system/registry_value.h"

namespace {

// Both levels below SOFTWARE are removed by Clean, so the first write of a test has to create the
// whole path.
const wchar_t kTestKey[] = L"SOFTWARE\\TalliskoTests\\RegistryValue";

// When found is false the text is empty and says nothing about the registry. bytes counts the
// stored data with its terminator, text leaves the terminator out.
struct Value {
  bool found = false;
  DWORD type = 0;
  DWORD bytes = 0;
  std::wstring text;
};

Value Read(HKEY root, const wchar_t* key, const wchar_t* name) {
  Value v;
  wchar_t buf[512] = {};
  DWORD size = sizeof buf;
  // Accepting every type lets a wrong one show up in v.type instead of as a failed read, and
  // RRF_NOEXPAND keeps %NAME% parts as stored. A value larger than the 1024-byte buffer fails and
  // counts as not found.
  if (RegGetValueW(root, key, name, RRF_RT_ANY | RRF_NOEXPAND, &v.type, buf, &size) != ERROR_SUCCESS) return v;
  v.found = true;
  v.bytes = size;
  v.text = buf;
  return v;
}

class RegistryValueTest : public ::testing::Test {
 protected:
  void SetUp() override { Clean(); }
  void TearDown() override { Clean(); }
  // Both roots are cleared because an unknown root name makes the write land under
  // HKEY_LOCAL_MACHINE.
  static void Clean() {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"SOFTWARE\\TalliskoTests");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\TalliskoTests");
  }
};

TEST(RegistryRootFromName, OnlyTheExactShortNamesAreRecognised) {
  struct Case {
    const wchar_t* name;
    HKEY root;
  };
  // The match is on the whole name and its case: "hkcu", the long name, an empty name and a
  // trailing space all give HKEY_LOCAL_MACHINE, not an error.
  for (const Case& c : {Case{L"HKCR", HKEY_CLASSES_ROOT}, Case{L"HKCU", HKEY_CURRENT_USER},
                        Case{L"HKLM", HKEY_LOCAL_MACHINE}, Case{L"HKU", HKEY_USERS}, Case{L"HKCC", HKEY_CURRENT_CONFIG},
                        Case{L"hkcu", HKEY_LOCAL_MACHINE}, Case{L"HKEY_CURRENT_USER", HKEY_LOCAL_MACHINE},
                        Case{L"", HKEY_LOCAL_MACHINE}, Case{L"HKCU ", HKEY_LOCAL_MACHINE}}) {
    EXPECT_EQ(RegistryRootFromName(c.name), c.root) << testing::PrintToString(std::wstring(c.name));
  }
}

TEST_F(RegistryValueTest, WritesAStringWithItsNullIntoANewKeyAndOverwrites) {
  ASSERT_TRUE(WriteRegistryString(L"HKCU", kTestKey, L"Name", L"中文 value"));
  Value v = Read(HKEY_CURRENT_USER, kTestKey, L"Name");
  ASSERT_TRUE(v.found);
  EXPECT_EQ(v.type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(v.text, L"中文 value");
  // Here that is 8 characters plus the null, at 2 bytes each: 18 bytes.
  EXPECT_EQ(v.bytes, (v.text.size() + 1) * sizeof(wchar_t)) << "the terminating null is part of the data";

  ASSERT_TRUE(WriteRegistryString(L"HKCU", kTestKey, L"Name", L""));
  v = Read(HKEY_CURRENT_USER, kTestKey, L"Name");
  EXPECT_TRUE(v.text.empty());
  // An empty text replaces the old one and is stored as a lone null, 2 bytes; the value is not
  // removed.
  EXPECT_EQ(v.bytes, sizeof(wchar_t));
}

TEST_F(RegistryValueTest, UnknownRootNamesWriteUnderTheLocalMachine) {
  ASSERT_TRUE(WriteRegistryString(L"hkcu", kTestKey, L"Fallback", L"x"));
  EXPECT_TRUE(Read(HKEY_LOCAL_MACHINE, kTestKey, L"Fallback").found);
  EXPECT_FALSE(Read(HKEY_CURRENT_USER, kTestKey, L"Fallback").found);
}

}  // namespace
