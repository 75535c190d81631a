// "dialConfig.ini" beside this test program, written by a test and removed again, and the system
// DPI of this Wine prefix (the LogPixels value) changed for programs started meanwhile.
#pragma once

#include <windows.h>

#include <string>

// Writes the file with the given keys (an empty value leaves the key out); removes it when gone.
class DialConfig {
 public:
  DialConfig(const std::wstring& scaleType, const std::wstring& scale);
  ~DialConfig();
  static std::wstring Path();
};

// Sets LogPixels of the current user for programs started while it lives; the old value returns.
class LogPixels {
 public:
  explicit LogPixels(DWORD dpi);
  ~LogPixels();

 private:
  bool had_ = false;
  DWORD old_ = 0;
};

// Runs dpi_probe.exe (beside this program) and returns what it printed: "system configured".
std::string RunProbe();
