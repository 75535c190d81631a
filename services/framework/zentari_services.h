// The five services that browser code asks of IZentariFramework::GetInterface by name (the name
// is the interface's own, e.g. L"IZentariUrlManager"). The host supplies them; a caller tests the
// pointer and skips its step when a service is missing. Calls run on the caller's thread; texts
// are wide unless said otherwise. The operations stand in their fixed slot order.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/framework_host.h"

class IZentariUrlManager {
 public:
  static constexpr const wchar_t* kName = L"IZentariUrlManager";
  // Opens the URL outside the program.
  virtual void OpenExternal(const wchar_t* url) = 0;
  // True with a text in *translated: load that URL in the inner browser dialog instead. A text
  // handed out goes back through FreeText.
  virtual bool TranslateUrl(const wchar_t* url, wchar_t** translated) = 0;
  virtual void FreeText(wchar_t* text) = 0;
  // 0: the caller opens its inner browser dialog; any other value: the manager dealt with the URL.
  virtual int HandleUrl(const wchar_t* url) = 0;
  // The query fragment of a kind (2 and 3: name=value pairs joined by "&"). With a null buffer the
  // text's length in characters; with a buffer of at least length + 1 characters the text, written
  // NUL-terminated, and its length; -1 when the buffer is too small (an empty text is written).
  virtual int GetUrlParams(int kind, wchar_t* buffer, int capacity) = 0;

 protected:
  ~IZentariUrlManager() = default;
};

class IZentariGameManager {
 public:
  static constexpr const wchar_t* kName = L"IZentariGameManager";
  // True when buffer (capacity characters, 260 by callers) now holds the client's version text.
  virtual bool GetClientVersion(wchar_t* buffer, int capacity) = 0;

 protected:
  ~IZentariGameManager() = default;
};

class IZentariNetworkService {
 public:
  static constexpr const wchar_t* kName = L"IZentariNetworkService";
  // Takes the task over and runs it later on the service's own thread; returns at once. A task may
  // block (on a download, on an installer it starts).
  virtual void RunTask(std::function<void()> task) = 0;
  // Downloads an https URL (UTF-8) to a path (ANSI code page); the four further arguments are
  // always 0. Negative on failure (then nothing is left at the path); otherwise the file is
  // complete at the path.
  virtual int DownloadFile(const char* url, const char* path, INT_PTR reserved1, INT_PTR reserved2, INT_PTR reserved3,
                           INT_PTR reserved4) = 0;

 protected:
  ~IZentariNetworkService() = default;
};

class IZentariAuthorityManager {
 public:
  static constexpr const wchar_t* kName = L"IZentariAuthorityManager";
  // Non-zero when the authority of that kind is granted (callers ask for kind 1).
  virtual int CheckAuthority(int kind) = 0;

 protected:
  ~IZentariAuthorityManager() = default;
};

class IZentariGeneralConfig {
 public:
  static constexpr const wchar_t* kName = L"IZentariGeneralConfig";
  // Releases a value GetValue returned; null is allowed.
  virtual void FreeValue(wchar_t* value) = 0;
  // A newly allocated copy of the value of key in section, or null when there is none. Scope -1 is
  // the general configuration; fallback (may be null) is copied when the key is missing.
  virtual wchar_t* GetValue(int scope, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) = 0;

 protected:
  ~IZentariGeneralConfig() = default;
};

// The process-wide host's service of that interface, or null (no host, or the host has none).
template <class Service>
Service* FindService() {
  IZentariFramework* host = GetFramework();
  return host ? static_cast<Service*>(host->GetInterface(Service::kName)) : nullptr;
}
