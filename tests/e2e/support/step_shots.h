// Numbered screenshots of a run's steps in one folder: 01-name.png, 02-name.png, ...
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

class StepShots {
 public:
  // Makes `folder` (with missing parents) and empties it of earlier pictures. With `windowOnly`,
  // a picture covers just the window given to Save (the whole screen when none is given).
  explicit StepShots(std::wstring folder, bool windowOnly = false);
  // Saves the next picture; returns its path (empty when it could not be written).
  std::wstring Save(const std::wstring& name, HWND window = nullptr);
  const std::wstring& folder() const { return folder_; }

 private:
  std::wstring folder_;
  bool windowOnly_;
  int next_ = 1;
};

}  // namespace e2e
