// Gray mode: the host's general configuration says "1" under "main"/"gray" and the framework's
// dialogs are drawn gray (colorized with opaque black).
#pragma once

#include <windows.h>

class IZentariGeneralConfig;

// The value of "main"/"gray" while the holder lives: asked of the general configuration when it is
// made, given back to it when it ends.
class GrayValueHolder {
 public:
  GrayValueHolder();
  ~GrayValueHolder();
  GrayValueHolder(const GrayValueHolder&) = delete;
  GrayValueHolder& operator=(const GrayValueHolder&) = delete;

  // The value is exactly "1".
  bool IsSet() const;

 private:
  IZentariGeneralConfig* m_config = nullptr;  // null without a host or a configuration
  wchar_t* m_value = nullptr;                 // the configuration's text, or null
};

// Gray mode is on: there is a host, it has a general configuration, and that says "1".
bool IsGrayModeSet();
// The colour the gray look colorizes with.
COLORREF GetGrayColour();
