// What the main window takes from the command line, and the install folder made from a picked one.
#include <gtest/gtest.h>

#include "main_window/folder_picker.h"
#include "main_window/start_arguments.h"

namespace {

constexpr wchar_t kDefault[] = L"C:\\Program Files (x86)\\Tallisko";

TEST(StartArguments, TheUninstallerTakesItsFirstArgumentAsTheInstallFolder) {
  struct Case {
    const wchar_t* module;
    const wchar_t* command_line;
    bool uninstaller;
    const wchar_t* folder;
  } cases[] = {
      // The relocated copy's own command line.
      {L"C:\\Temp\\Uninstall.exe", L"\"C:\\Temp\\Uninstall.exe\" \"D:\\Apps\\My Tallisko\"", true, L"D:\\Apps\\My Tallisko"},
      {L"C:\\Temp\\UNINSTALL.EXE", L"\"C:\\Temp\\UNINSTALL.EXE\" D:\\Tallisko extra", true, L"D:\\Tallisko"},
      // One argument only (the program): the default folder.
      {L"C:\\Temp\\Uninstall.exe", L"\"C:\\Temp\\Uninstall.exe\"", true, kDefault},
      {L"C:\\Temp\\Uninstall.exe", L"\"C:\\Temp\\Uninstall.exe\" ", true, kDefault},
      // A blank argument is an argument, taken as written.
      {L"C:\\Temp\\Uninstall.exe", L"\"C:\\Temp\\Uninstall.exe\" \" \"", true, L" "},
      // The installer ignores its command line.
      {L"C:\\Downloads\\TalliskoSetup.exe", L"\"C:\\Downloads\\TalliskoSetup.exe\" \"D:\\Apps\"", false, kDefault},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.command_line)));
    StartArguments start = ReadStartArguments(c.module, c.command_line);
    EXPECT_EQ(start.uninstaller, c.uninstaller);
    EXPECT_EQ(start.install_folder, c.folder);
  }
}

TEST(StartArguments, ThisTestProgramIsTheInstaller) {
  StartArguments start = StartArguments::OfThisProcess();
  EXPECT_FALSE(start.uninstaller);
  EXPECT_EQ(start.install_folder, kDefault);
}

TEST(InstallFolder, IsTheProductsFolderInsideThePickedOne) {
  struct Case {
    const wchar_t* picked;
    const wchar_t* folder;
  } cases[] = {
      {L"D:\\", L"D:\\Tallisko"},
      {L"D:\\Apps", L"D:\\Apps\\Tallisko"},
      {L"D:\\Apps\\", L"D:\\Apps\\Tallisko"},
      {L"\\\\server\\share\\", L"\\\\server\\share\\Tallisko"},
  };
  for (const Case& c : cases) EXPECT_EQ(InstallFolderIn(c.picked), c.folder) << testing::PrintToString(std::wstring(c.picked));
}

}  // namespace
