/*
 * Turns the command line into a HostArguments. ArgumentsOf splits the line and drops the program's
 * name; ParseHostArguments then checks the name=value options one by one. It works on a local copy
 * and hands it out only when everything is valid, so on failure the caller's struct is unchanged
 * and only the error text is set.
 */
#include "host_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "process/module_paths.h"
#include "win/unique_handle.h"

namespace {

constexpr wchar_t kDefaultConfigName[] = L"browser_host.ini";

// The full path of a file named on the command line (the profile functions would look for a bare
// name in the Windows folder); empty when it cannot be made.
std::wstring FullPath(const std::wstring& path) {
  // The first call returns the size with the terminating null, the second the length without it:
  // C:\a.ini gives 9, then 8. A second result of `size` or more means that the path no longer
  // fits, for instance after a change of the current folder.
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD n = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (n == 0 || n >= size) return {};
  full.resize(n);
  return full;
}

}  // namespace

bool ParseHostArguments(const std::vector<std::wstring>& args, HostArguments* out, std::wstring* error) {
  HostArguments parsed;
  bool haveDialog = false, haveUrl = false, haveConfig = false;
  auto fail = [&](const std::wstring& why) {
    *error = why;
    return false;
  };
  for (const std::wstring& arg : args) {
    const size_t eq = arg.find(L'=');
    const std::wstring name = arg.substr(0, eq);
    const std::wstring value = eq == std::wstring::npos ? L"" : arg.substr(eq + 1);
    bool* seen = name == L"--dialog"   ? &haveDialog
                 : name == L"--url"    ? &haveUrl
                 : name == L"--config" ? &haveConfig
                                       : nullptr;
    if (!seen) return fail(L"unknown argument: " + arg);
    if (*seen) return fail(L"given twice: " + name);
    if (value.empty()) return fail(L"no value: " + arg);
    *seen = true;
    if (name == L"--dialog") {
      if (value == L"browser") {
        parsed.dialog = HostArguments::Dialog::kBrowser;
      } else if (value == L"native") {
        parsed.dialog = HostArguments::Dialog::kNative;
      } else {
        return fail(L"unknown dialog (browser or native): " + value);
      }
    } else if (name == L"--url") {
      parsed.url = value;
    } else {
      parsed.config = FullPath(value);
      if (parsed.config.empty()) return fail(L"not a file path: " + value);
    }
  }
  // Checked after the loop, so the options may come in either order.
  if (haveDialog && !haveUrl) return fail(L"--dialog needs --url");
  if (!haveConfig) parsed.config = GetModuleFolderW() + kDefaultConfigName;
  *out = std::move(parsed);
  return true;
}

std::vector<std::wstring> ArgumentsOf(const wchar_t* commandLine) {
  std::vector<std::wstring> args;
  int count = 0;
  // An empty line would make CommandLineToArgvW name the program itself.
  LPWSTR* argv = ::CommandLineToArgvW(commandLine && *commandLine ? commandLine : L"x", &count);
  // The array and its strings are one block, freed here on return; the strings are copied out
  // before that.
  const win::UniqueLocalMemory owner(argv);
  for (int i = 1; argv && i < count; ++i) args.emplace_back(argv[i]);
  return args;
}

const wchar_t* HostUsage() {
  return L"browser_host.exe [--dialog=browser|native --url=URL] [--url=URL] [--config=FILE]";
}
