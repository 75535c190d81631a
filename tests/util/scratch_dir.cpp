/*
 * Gives tests real files to work on: a folder derived from the running test's name, plain reads
 * and writes to set up and check content, and ways to reach the same files from the Linux side. A
 * test calls FreshDir first and builds its paths on the result; Narrow then turns such a wide path
 * into the form the narrow routines take.
 */
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "test_env.h"
#include "win/started_process.h"

namespace fs = std::filesystem;

namespace scratch {

// Works only while a test runs, as the name comes from the current test. A second call in the same
// test returns the same path and wipes what the first one gathered.
std::wstring FreshDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::wstring dir = testenv::OutDir() + L"\\" + testenv::Wide(info->test_suite_name()) + L"." +
                     testenv::Wide(info->name());
  std::error_code ec;
  fs::remove_all(dir, ec);
  // The error code keeps remove_all from throwing; what counts is whether the folder is still
  // there, since leftovers could make a later check pass wrongly.
  if (Exists(dir)) ADD_FAILURE() << "could not clear " << testenv::Utf8(dir) << ": " << ec.message();
  fs::create_directories(dir);
  return dir;
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(fs::path(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::wstring& path) { return testenv::ReadFileBytes(path); }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring LinkTree() { return testenv::BuildDir() + L"\\test-out\\link-tree"; }

std::string Narrow(const std::wstring& w) {
  // With -1 as the length, n includes the terminating zero: L"ab" gives 3, and pop_back brings the
  // result back to 2.
  int n = WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
  s.pop_back();
  return s;
}

std::string UnixPath(const std::wstring& path) {
  using UnixName = char* (*)(const wchar_t*);
  const auto unixName =
      reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
  // The export exists in Wine's kernel32 only, so it is looked up at run time and its absence
  // gives an empty name.
  if (!unixName) return {};
  char* name = unixName(path.c_str());
  if (!name) return {};
  std::string result = name;
  // Wine allocates the name on the process heap and the caller owns it, so it is copied before
  // being freed.
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

bool StartShell(const std::string& script) {
  std::wstring command = L"Z:\\bin\\sh -c \"" + testenv::Wide(script) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line, hence the string's own buffer and not c_str().
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
  win::TakeStartedProcess(pi);  // a Linux program: nothing of ours to close, nothing to wait on
  return true;
}

}  // namespace scratch
