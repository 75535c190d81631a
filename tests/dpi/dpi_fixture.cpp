/*
 * Sets up the two inputs of the dialog scale, the configuration file and the user's LogPixels
 * value, and undoes both in destructors. RunProbe starts a new process to read the resulting
 * scales, so it has to be called while those objects are alive.
 */
#include "dpi_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/dpi/dpi_scale.h"

namespace {

constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

std::wstring Folder() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe);
  return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace

std::wstring DialConfig::Path() { return SOUI::DialConfigPath(); }

DialConfig::DialConfig(const std::wstring& scaleType, const std::wstring& scale) {
  EXPECT_EQ(Path(), Folder() + L"dialConfig.ini");
  DeleteFileW(Path().c_str());
  std::wstring text = L"[dialconfig]\r\n";
  if (!scaleType.empty()) text += L"scaletype=" + scaleType + L"\r\n";
  if (!scale.empty()) text += L"scale=" + scale + L"\r\n";
  // Each wide character is cut to one byte, which holds for ASCII values only; binary mode below
  // keeps the CR LF pairs as they are.
  const std::string bytes(text.begin(), text.end());  // ASCII
  std::ofstream out(std::filesystem::path(Path()), std::ios::binary);
  out << bytes;
}

DialConfig::~DialConfig() { DeleteFileW(Path().c_str()); }

LogPixels::LogPixels(DWORD dpi) {
  DWORD size = sizeof old_;
  had_ = RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &old_, &size) ==
         ERROR_SUCCESS;
  EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi, sizeof dpi),
            ERROR_SUCCESS);
}

LogPixels::~LogPixels() {
  // A value that did not exist before is deleted again, not set to 0.
  if (had_) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &old_, sizeof old_);
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels");
  }
}

std::string RunProbe() {
  const std::wstring exe = Folder() + L"dpi_probe.exe";
  const std::wstring out = Folder() + L"dpi_probe.out";
  // Without this, a probe that fails to write would leave the line of an earlier run to be read;
  // now the result is empty.
  DeleteFileW(out.c_str());
  std::wstring cmd = L"\"" + exe + L"\" \"" + out + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return "";
  WaitForSingleObject(pi.hProcess, 30000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::ifstream in{std::filesystem::path(out)};
  std::string line;
  std::getline(in, line);
  return line;
}
