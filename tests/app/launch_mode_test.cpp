// The mode test of the start-up: only the uninstaller started without arguments relocates itself.
#include <gtest/gtest.h>

#include "app/launch_mode.h"

namespace {

// The rows pin two rules. The last part of the path must be Uninstall.exe as a whole, in any case:
// a folder of that name, a further extension or a prefix does not count. And only null or empty
// arguments mean none: a single blank already prevents the relocation, as nothing is trimmed.
TEST(LaunchMode, OnlyTheUninstallerWithoutArgumentsRelocates) {
  struct Case {
    const wchar_t* module;
    const wchar_t* arguments;
    bool uninstaller, relocates;
  } cases[] = {
      {L"C:\\Program Files (x86)\\Tallisko\\Uninstall.exe", nullptr, true, true},
      {L"C:\\Program Files (x86)\\Tallisko\\Uninstall.exe", L"", true, true},
      {L"D:\\x\\UNINSTALL.EXE", L"", true, true},
      {L"D:\\x\\uNiNsTaLl.ExE", L"", true, true},
      {L"C:\\Temp\\Uninstall.exe", L"\"C:\\Program Files (x86)\\Tallisko\"", true, false},
      {L"C:\\Temp\\Uninstall.exe", L"\" \"", true, false},
      {L"C:\\Temp\\Uninstall.exe", L" ", true, false},
      {L"C:\\Downloads\\TalliskoSetup.exe", L"", false, false},
      {L"C:\\Downloads\\TalliskoSetup.exe", L"\"C:\\Program Files (x86)\\Tallisko\"", false, false},
      {L"C:\\Uninstall.exe\\TalliskoSetup.exe", L"", false, false},
      {L"C:\\x\\Uninstall.exe.bak", L"", false, false},
      {L"C:\\x\\MyUninstall.exe", L"", false, false},
      {L"Uninstall.exe", L"", true, true},
  };
  for (const Case& c : cases) {
    // A std::wstring must not be built from a null pointer, so the row without arguments is shown
    // as (null).
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.module)) + " " +
                 testing::PrintToString(std::wstring(c.arguments ? c.arguments : L"(null)")));
    EXPECT_EQ(IsUninstallerPath(c.module), c.uninstaller);
    EXPECT_EQ(NeedsSelfRelocation(c.module, c.arguments), c.relocates);
  }
}

}  // namespace
