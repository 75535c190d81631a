// IZentariUrlManager: the host's service (asked of IZentariFramework::GetInterface by the name
// below) that opens and rewrites addresses for the browser code. Operations in their fixed slot
// order; texts are wide.
#pragma once

constexpr wchar_t kUrlManagerInterface[] = L"IZentariUrlManager";

class IZentariUrlManager {
 public:
  // Opens the address outside the program (the user's browser).
  virtual bool OpenExternal(const wchar_t* url) = 0;
  // True with a text in *out: the address to load instead; the text goes back through FreeText.
  virtual bool TranslateUrl(const wchar_t* url, wchar_t** out) = 0;
  virtual void FreeText(wchar_t* text) = 0;
  // 0: the caller opens the address itself; any other value: the manager dealt with it.
  virtual int HandleUrl(const wchar_t* url) = 0;
  // Query fragments of a kind: with a null buffer the length in characters; with a buffer of
  // length + 1 characters the text, NUL-terminated.
  virtual int GetUrlParams(int kind, wchar_t* buffer, int capacity) = 0;

 protected:
  ~IZentariUrlManager() = default;  // the host owns it
};
