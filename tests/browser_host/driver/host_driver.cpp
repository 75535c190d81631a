/*
 * Starts the host process and observes it from outside. The window search and the log check each
 * take one fresh look and do not wait, so a caller repeats them until the state it needs appears.
 */
#include "host_driver.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hostdriver {

e2e::Process StartForDialog(const std::wstring& program, const wchar_t* dialog, const std::wstring& url,
                            const std::wstring& config) {
  // Only the configuration argument is quoted, so its path may hold spaces while the URL must not.
  return e2e::Process::Start(program,
                             std::wstring(L"--dialog=") + dialog + L" --url=" + url + L" \"--config=" + config + L"\"");
}

HWND WindowTitled(DWORD pid, const std::wstring& title) {
  struct Search {
    DWORD pid;
    const std::wstring& title;
    HWND found = nullptr;
  } search{pid, title};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (e2e::WindowProcessId(hwnd) != s->pid || !IsWindowVisible(hwnd) || e2e::WindowTitle(hwnd) != s->title) {
          return TRUE;
        }
        // The first match in enumeration order wins, and FALSE ends the enumeration.
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool PeerServed(const std::wstring& peersLog, const std::string& pathAndQuery) {
  std::ifstream in(std::filesystem::path(peersLog), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // The closing space ends the request target: a search for `/p?x=1` does not match a logged
  // `/p?x=12`.
  return text.str().find("\"GET " + pathAndQuery + " ") != std::string::npos;
}

}  // namespace hostdriver
