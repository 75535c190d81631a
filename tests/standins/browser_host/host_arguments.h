// The command line of the browser dialogs' host program:
//   browser_host.exe [--dialog=browser|native --url=URL] [--url=URL] [--config=FILE]
// --dialog opens that dialog over the URL at once and ends the program with the dialog's result;
// without it the window offers both dialogs over the URL. --config names the framework's
// configuration file (default: browser_host.ini beside the program); a relative path is taken from
// the current folder.
#pragma once

#include <string>
#include <vector>

struct HostArguments {
  enum class Dialog { kNone, kBrowser, kNative };
  Dialog dialog = Dialog::kNone;
  std::wstring url;
  std::wstring config;  // full path
};

// Exit code of a program started with arguments it cannot use.
constexpr int kBadArgumentsExitCode = 87;  // ERROR_INVALID_PARAMETER

// The arguments after the program's name. False with the reason in `error` for an unknown or
// repeated option, an empty value, a dialog other than browser or native, or a dialog without a URL.
bool ParseHostArguments(const std::vector<std::wstring>& args, HostArguments* out, std::wstring* error);
// The arguments of a whole command line after the program's name.
std::vector<std::wstring> ArgumentsOf(const wchar_t* commandLine);
// How to call the program, for an error message.
const wchar_t* HostUsage();
