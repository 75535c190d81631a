// The framework's configuration file through the host's path: values written and read back in a
// real file, and no configuration at all (no host, or a host that names no file): reads give the
// default, writes do nothing, and nothing reaches the profile functions.
#include "framework/host_config.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "fake_host.h"
#include "scratch_dir.h"

namespace {

class ConfigHost : public FakeHost {
 public:
  const wchar_t* path = L"";
  const wchar_t* GetConfigFilePath() override { return path; }
};

// The profile functions leave their own error code behind whenever they look for a file; a thread
// whose code is still this one called none of them.
constexpr DWORD kUntouched = 0x2A2A;

TEST(HostConfig, ValuesGoToTheHostsFileAndComeBack) {
  const std::wstring file = scratch::FreshDir() + L"\\config.ini";
  ConfigHost host;
  host.path = file.c_str();
  EXPECT_EQ(HostConfigPath(), file);
  EXPECT_EQ(ReadHostConfigString(L"WebResource", L"path", L"none"), L"none");
  EXPECT_TRUE(WriteHostConfigString(L"WebResource", L"path", L"C:\\web\\res"));
  EXPECT_TRUE(WriteHostConfigString(L"QQGameDownload", L"12345", L"1"));
  EXPECT_EQ(ReadHostConfigString(L"WebResource", L"path", L""), L"C:\\web\\res");
  EXPECT_EQ(ReadHostConfigInt(L"QQGameDownload", L"12345", 0), 1u);
  EXPECT_EQ(ReadHostConfigInt(L"QQGameDownload", L"999", 7), 7u);
  EXPECT_NE(scratch::ReadFile(file).find("path=C:\\web\\res"), std::string::npos);
}

TEST(HostConfig, WithoutAFileReadsGiveTheDefaultAndWritesDoNothing) {
  // The measure: an empty path handed to the profile functions does change the thread's code.
  ::SetLastError(kUntouched);
  ::WritePrivateProfileStringW(L"s", L"k", L"v", L"");
  ASSERT_NE(::GetLastError(), kUntouched);

  auto expectNoConfiguration = [](const char* what) {
    ::SetLastError(kUntouched);
    EXPECT_EQ(HostConfigPath(), L"") << what;
    EXPECT_EQ(ReadHostConfigString(L"WebResource", L"path", L"fallback"), L"fallback") << what;
    EXPECT_EQ(ReadHostConfigInt(L"QQGameDownload", L"12345", 3), 3u) << what;
    EXPECT_FALSE(WriteHostConfigString(L"QQGameDownload", L"12345", L"1")) << what;
    EXPECT_EQ(::GetLastError(), kUntouched) << what;
  };
  expectNoConfiguration("no host");
  ConfigHost host;
  expectNoConfiguration("a host that names no file");
  host.path = nullptr;
  expectNoConfiguration("a host that answers null");
}

}  // namespace
