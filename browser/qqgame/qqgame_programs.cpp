/*
 * Finds the hall and its launcher through paths stored in the registry, and starts programs
 * through the shell. Both finders read their value with ReadUserPathValue and then look at the
 * disk, so a stale path comes back empty just as a missing value does. Nothing is cached between
 * calls.
 */
#include "browser/qqgame/qqgame_programs.h"

#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <vector>

#include "win/unique_handle.h"

namespace qqgame {

namespace {

// The longest path the handlers take, as MAX_PATH buffers hold it.
constexpr size_t kMaxPathLength = MAX_PATH - 1;

bool IsFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The first call gives the length with the closing NUL: a result of 10 characters needs 11, and
// the last resize cuts it back to 10. If the result outgrew the buffer between the calls, the text
// comes back empty.
std::wstring Expanded(const std::wstring& text) {
  const DWORD need = ::ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (need == 0) return {};
  std::wstring out(need, L'\0');
  const DWORD got = ::ExpandEnvironmentStringsW(text.c_str(), out.data(), need);
  if (got == 0 || got > need) return {};
  out.resize(got - 1);
  return out;
}

}  // namespace

std::wstring ReadUserPathValue(const wchar_t* subKey, const wchar_t* valueName) {
  win::UniqueRegKey key;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, subKey, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) return {};
  DWORD type = 0, bytes = 0;
  if (::RegQueryValueExW(key.get(), valueName, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
  // The value may change between the two reads: the second says how much it gave.
  std::vector<BYTE> data(bytes + sizeof(wchar_t));
  DWORD got = static_cast<DWORD>(data.size());
  if (::RegQueryValueExW(key.get(), valueName, nullptr, &type, data.data(), &got) != ERROR_SUCCESS) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
  // The length comes from the bytes delivered, as registry text need not end in a NUL: 7 bytes
  // give 3 characters. The cut below removes a stored NUL, which would otherwise sit between the
  // folder and an appended file name.
  std::wstring text(got / sizeof(wchar_t), L'\0');
  if (!text.empty()) memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
  const size_t nul = text.find(L'\0');
  if (nul != std::wstring::npos) text.resize(nul);
  // Expansion comes before the length test, because a short text with a variable can grow past the
  // limit.
  if (type == REG_EXPAND_SZ) text = Expanded(text);
  return text.size() <= kMaxPathLength ? text : std::wstring();
}

std::wstring FindHallExe() {
  const std::wstring folder = ReadUserPathValue(kRegistryKey, L"HallDirectory");
  if (folder.empty() || !IsFolder(folder)) return {};
  // The file name adds 10 characters, so the longest folder that fits has 249.
  const std::wstring exe = folder + L"QQGame.exe";
  return exe.size() <= kMaxPathLength && IsFile(exe) ? exe : std::wstring();
}

std::wstring FindLauncher() {
  const std::wstring launcher = ReadUserPathValue(kRegistryKey, L"QQGameLauncher");
  return !launcher.empty() && IsFile(launcher) ? launcher : std::wstring();
}

bool StartProgram(const std::wstring& path, const std::wstring& arguments) {
  const auto result = reinterpret_cast<INT_PTR>(
      ::ShellExecuteW(nullptr, L"open", path.c_str(), arguments.c_str(), nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success as a value above 32 and errors as smaller ones. The program is
  // not waited for.
  return result > 32;
}

}  // namespace qqgame
