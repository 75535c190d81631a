// The clean worker given a system or user folder under another name: a "\\?\" or "\\.\" prefix, a
// trailing dot, "..", forward slashes, another letter case, a short (8.3) name, or a path through a
// link (C:\users-link -> C:\users, made from the Linux side by the deploy.throwaway-links fixture).
// Each must be refused as the plain name is, while an ordinary install folder under such a name
// still goes. Runs in the throwaway copy of the Wine prefix, like the other tests of this program.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "clean_fixture.h"
#include "deploy/uninstall_targets.h"
#include "system/special_folders.h"

namespace {

std::wstring WindowsFolder() {
  wchar_t path[MAX_PATH];
  GetWindowsDirectoryW(path, MAX_PATH);
  return path;
}

std::wstring Upper(std::wstring s) {
  CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

std::wstring Slashes(std::wstring s) {
  std::replace(s.begin(), s.end(), L'\\', L'/');
  return s;
}

std::wstring Short(const std::wstring& path) {
  wchar_t out[MAX_PATH];
  const DWORD n = GetShortPathNameW(path.c_str(), out, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(out, n) : path;
}

// Puts "Uninstall.exe" and a marker into `folder` for as long as it lives, so that only the
// folder's name can keep the clean-up away from it.
class Bait {
 public:
  explicit Bait(std::wstring folder) : folder_(std::move(folder)) {
    ok_ = WriteFile(folder_ + L"\\Uninstall.exe", "u") && WriteFile(folder_ + L"\\TalliskoTest-marker.txt", "m");
  }
  ~Bait() {
    DeleteFileW((folder_ + L"\\TalliskoTest-marker.txt").c_str());
    DeleteFileW((folder_ + L"\\Uninstall.exe").c_str());
  }
  bool ok() const { return ok_; }
  bool intact() const { return Exists(folder_ + L"\\TalliskoTest-marker.txt") && Exists(folder_ + L"\\Uninstall.exe"); }

 private:
  std::wstring folder_;
  bool ok_ = false;
};

TEST_F(CleanWorkerTest, ASystemFolderUnderAnotherNameIsRefusedLikeItsPlainName) {
  const std::wstring windows = WindowsFolder();
  ASSERT_TRUE(Exists(windows + L"\\tallisko-throwaway-prefix"))
      << "runs only in the throwaway prefix that tests/support/throwaway-prefix.sh makes";
  const std::wstring profile = ShellFolder(CSIDL_PROFILE);
  const std::wstring profiles = profile.substr(0, profile.rfind(L'\\'));
  const std::wstring program_files = GetSpecialFolderPath(CSIDL_PROGRAM_FILESX86);
  const std::wstring drive = windows.substr(0, 3);
  ASSERT_TRUE(Exists(profiles + L"-link")) << "made by the deploy.throwaway-links fixture";
  ASSERT_TRUE(GetFileAttributesW((profiles + L"-link").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);

  Bait in_windows(windows), in_profile(profile), in_program_files(program_files), in_root(drive);
  ASSERT_TRUE(in_windows.ok() && in_profile.ok() && in_program_files.ok() && in_root.ok());
  MakeTree(LocalAppData(L"Tallisko"), {L"settings.json"});

  const std::wstring forms[] = {
      L"\\\\?\\" + windows,
      L"\\\\.\\" + windows,
      L"\\\\?\\" + windows + L"\\",
      windows + L".",
      windows + L"\\system32\\..",
      Slashes(windows),
      Upper(windows),
      L"\\\\?\\" + drive,
      L"\\\\.\\" + drive,
      Short(program_files),
      L"\\\\?\\" + Short(program_files),
      L"\\\\?\\" + profile,
      profiles + L"-link" + profile.substr(profiles.size()),
      L"\\\\?\\" + profiles + L"-link" + profile.substr(profiles.size()),
  };
  for (const std::wstring& form : forms) {
    SCOPED_TRACE(testenv::Utf8(form));
    // Checked on its own first: a regression stops here, before a clean-up could delete anything.
    ASSERT_FALSE(IsDeletableInstallFolder(form));
    const size_t before = window_.messages().size();
    Clean(form);
    std::vector<int> codes;
    for (size_t i = before; i < window_.messages().size(); ++i) codes.push_back(window_.messages()[i].code);
    EXPECT_EQ(codes, (std::vector<int>{kDeployCleaning, kDeployCleanFailed}));
  }
  EXPECT_TRUE(in_windows.intact());
  EXPECT_TRUE(in_profile.intact());
  EXPECT_TRUE(in_program_files.intact());
  EXPECT_TRUE(in_root.intact());
  EXPECT_TRUE(Exists(LocalAppData(L"Tallisko\\settings.json"))) << "a refused clean-up deletes nothing at all";
}

// The same names for the product's own folder: it is still uninstalled, whole.
TEST_F(CleanWorkerTest, AnInstallFolderUnderAnotherNameIsStillUninstalled) {
  const std::wstring plain = FreshFolder(L"clean-forms");
  const std::wstring forms[] = {
      L"\\\\?\\" + plain,
      plain + L"\\",
      Slashes(plain),
      Upper(plain),
      plain + L".",
  };
  for (const std::wstring& form : forms) {
    SCOPED_TRACE(testenv::Utf8(form));
    MakeTree(plain, {L"Uninstall.exe", L"Tallisko.exe", L"lib\\a.dll"});
    EXPECT_TRUE(IsDeletableInstallFolder(form));
    const auto got = Clean(form);
    EXPECT_EQ(got.back().code, kDeployCleanDone);
    EXPECT_FALSE(Exists(plain));
  }
}

}  // namespace
