/*
 * Opens the installer, checks its signature through that open handle, and only then starts it and
 * waits.
 */
#include "browser/qqgame/signed_installer.h"

#include <softpub.h>
#include <wintrust.h>

#include "process/process_start.h"
#include "win/unique_handle.h"

namespace qqgame {

bool SignatureVerifies(HANDLE file, const std::wstring& path) {
  WINTRUST_FILE_INFO fileInfo{};
  fileInfo.cbStruct = sizeof fileInfo;
  fileInfo.pcwszFilePath = path.c_str();
  fileInfo.hFile = file;
  WINTRUST_DATA data{};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &fileInfo;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  // The invalid window handle tells WinVerifyTrust that no user is there to ask. The result is
  // kept apart, as the closing call below returns its own.
  const LONG result = ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  // The check's state is released whatever it found.
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  return result == ERROR_SUCCESS;
}

bool RunSignedInstaller(const std::wstring& path, const std::wstring& arguments) {
  if (path.empty()) return false;
  // Opening fails while another handle can still write to the file, so the download must have
  // closed it before.
  const win::UniqueHandle file = win::FromFileHandle(
      ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  if (!SignatureVerifies(file.get(), path)) return false;
  // The quotes keep a path with spaces together as the program's name.
  return RunProcessAndWait(L"\"" + path + L"\" " + arguments, L"");
}

}  // namespace qqgame
