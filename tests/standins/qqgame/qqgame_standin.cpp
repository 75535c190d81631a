// Stand-in for the game hall, its launcher and their installers: one program whose part is its file
// name. Each records its command line in "<own file name>.calls" beside itself and ends.
//   QQGame.exe          the hall; ends with 0
//   QQGameLauncher.exe  the launcher; ends with 0
//   any other name      an installer. With QQGAME_STANDIN_INSTALL=hall in its environment it installs
//                       the hall: a copy of itself named QQGame.exe in the folder the current user's
//                       HKCU\SOFTWARE\Tencent\QQGame\SYS "HallDirectory" names (the folder must
//                       exist). It ends with the number in QQGAME_STANDIN_EXIT (0 without one).
#include <windows.h>

#include <string>

#include "../common/call_record.h"

namespace {

std::wstring Environment(const wchar_t* name) {
  wchar_t value[64] = {};
  const DWORD n = GetEnvironmentVariableW(name, value, 64);
  return n > 0 && n < 64 ? value : L"";
}

std::wstring OwnFileName() {
  const std::wstring path = standin::OwnPath();
  return path.substr(path.find_last_of(L'\\') + 1);
}

bool InstallHall() {
  wchar_t folder[MAX_PATH] = {};
  DWORD bytes = sizeof folder - sizeof(wchar_t);
  if (RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Tencent\\QQGame\\SYS", L"HallDirectory", RRF_RT_REG_SZ, nullptr,
                   folder, &bytes) != ERROR_SUCCESS) {
    return false;
  }
  return CopyFileW(standin::OwnPath().c_str(), (std::wstring(folder) + L"QQGame.exe").c_str(), FALSE) != FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  standin::Record(standin::Utf8(GetCommandLineW()));
  const std::wstring name = OwnFileName();
  if (lstrcmpiW(name.c_str(), L"QQGame.exe") == 0 || lstrcmpiW(name.c_str(), L"QQGameLauncher.exe") == 0) return 0;
  if (Environment(L"QQGAME_STANDIN_INSTALL") == L"hall" && !InstallHall()) return 90;
  return _wtoi(Environment(L"QQGAME_STANDIN_EXIT").c_str());
}
