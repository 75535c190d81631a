/*
 * Deletes the PNG files lying directly in the folder once, at construction, then gives each Save
 * call the next number, so that the names sort in step order up to 99.
 */
#include "step_shots.h"

#include <shlobj.h>

#include "ui_driver.h"

namespace e2e {

StepShots::StepShots(std::wstring folder, bool windowOnly) : folder_(std::move(folder)), windowOnly_(windowOnly) {
  SHCreateDirectoryExW(nullptr, folder_.c_str(), nullptr);
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder_ + L"\\*.png").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    DeleteFileW((folder_ + L"\\" + data.cFileName).c_str());
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

std::wstring StepShots::Save(const std::wstring& name, HWND window) {
  wchar_t number[8];
  // The number is used up even when the picture can't be written: a failed second save leaves 01-
  // followed by 03-.
  wsprintfW(number, L"%02d-", next_++);
  const std::wstring path = folder_ + L"\\" + number + name + L".png";
  Pause(150);  // let the windows finish drawing what the last step changed
  const bool ok = windowOnly_ && window && IsWindow(window) ? SaveWindowShot(window, path) : SaveScreenshot(path);
  return ok ? path : std::wstring();
}

}  // namespace e2e
