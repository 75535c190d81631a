// The host program's command line: the dialog, the page and the configuration file, and every
// argument it refuses with the reason.
#include "host_arguments.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "process/module_paths.h"

namespace {

using Dialog = HostArguments::Dialog;

// Gives the full path expected for a relative --config value. A drive root such as `C:\` already
// ends in a backslash, so one is added only where it is missing.
std::wstring InCurrentFolder(const std::wstring& name) {
  wchar_t folder[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, folder);
  std::wstring path(folder);
  if (path.back() != L'\\') path += L'\\';
  return path + name;
}

TEST(HostArguments, DialogPageAndConfigurationFile) {
  struct Case {
    std::vector<std::wstring> args;
    Dialog dialog;
    std::wstring url, config;
  };
  // Without --config the file is expected in the module's folder; the name is appended directly,
  // so that folder must end in a backslash.
  const std::wstring beside = GetModuleFolderW() + L"browser_host.ini";
  for (const Case& c : std::vector<Case>{
           {{}, Dialog::kNone, L"", beside},
           {{L"--url=https://localhost:8443/pages/start.html"},
            Dialog::kNone,
            L"https://localhost:8443/pages/start.html",
            beside},
           {{L"--dialog=browser", L"--url=https://a/?x=1&y=2"}, Dialog::kBrowser, L"https://a/?x=1&y=2", beside},
           {{L"--url=https://a/", L"--dialog=native", L"--config=C:\\conf\\host.ini"},
            Dialog::kNative,
            L"https://a/",
            L"C:\\conf\\host.ini"},
           {{L"--config=host.ini"}, Dialog::kNone, L"", InCurrentFolder(L"host.ini")},
       }) {
    HostArguments parsed;
    std::wstring error;
    ASSERT_TRUE(ParseHostArguments(c.args, &parsed, &error)) << testing::PrintToString(error);
    EXPECT_EQ(parsed.dialog, c.dialog);
    EXPECT_EQ(parsed.url, c.url);
    EXPECT_EQ(parsed.config, c.config);
  }
}

TEST(HostArguments, RefusedWithTheReason) {
  struct Case {
    std::vector<std::wstring> args;
    std::wstring error;
  };
  // The texts are compared exactly. An option with nothing after its equals sign and one with no
  // equals sign at all get the same reason, and both are quoted as they were typed, while a
  // repeated option is quoted without its value.
  for (const Case& c : std::vector<Case>{
           {{L"--dialog=full"}, L"unknown dialog (browser or native): full"},
           {{L"--dialog=browser"}, L"--dialog needs --url"},
           {{L"--url="}, L"no value: --url="},
           {{L"--config"}, L"no value: --config"},
           {{L"--url=a", L"--url=b"}, L"given twice: --url"},
           {{L"--verbose"}, L"unknown argument: --verbose"},
           {{L"https://a/"}, L"unknown argument: https://a/"},
       }) {
    HostArguments parsed;
    std::wstring error;
    EXPECT_FALSE(ParseHostArguments(c.args, &parsed, &error)) << testing::PrintToString(c.args);
    EXPECT_EQ(error, c.error);
  }
}

// The first token is the program and is dropped. Quotes group a whole argument and are removed, so
// the configuration path keeps its space. An empty command line must give no arguments either.
TEST(HostArguments, TheCommandLineIsSplitAsWindowsSplitsIt) {
  EXPECT_EQ(ArgumentsOf(L"\"C:\\a b\\browser_host.exe\" --url=https://a/ \"--config=C:\\x y\\h.ini\""),
            (std::vector<std::wstring>{L"--url=https://a/", L"--config=C:\\x y\\h.ini"}));
  EXPECT_TRUE(ArgumentsOf(L"browser_host.exe").empty());
  EXPECT_TRUE(ArgumentsOf(L"").empty());
}

}  // namespace
