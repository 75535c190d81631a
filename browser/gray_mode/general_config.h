// IZentariGeneralConfig: the host's general configuration (asked of IZentariFramework::GetInterface
// by the name below). Operations in their fixed slot order; texts are wide.
#pragma once

constexpr wchar_t kGeneralConfigInterface[] = L"IZentariGeneralConfig";

class IZentariGeneralConfig {
 public:
  // Gives back a text that GetValue handed out (null is allowed).
  virtual void FreeValue(wchar_t* text) = 0;
  // A new text with the value of `key` in `section`, or null. Callers pass -1 and null for the
  // scope and the default.
  virtual wchar_t* GetValue(int scope, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) = 0;

 protected:
  ~IZentariGeneralConfig() = default;  // the host owns it
};
