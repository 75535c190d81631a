// Services that framework code asks of the host by name (IZentariFramework::GetInterface). The host
// supplies them; a caller tests the pointer and skips its step when the host has none. Each names
// itself in kName; texts are wide unless said otherwise. Operations stand in their fixed slot order.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/framework_host.h"

class IZentariUrlManager {
 public:
  static constexpr const wchar_t* kName = L"IZentariUrlManager";
  // Opens the URL outside the program.
  virtual void OpenExternal(const wchar_t* url) = 0;
  // True with a text in *translated: the URL to load in an inner browser dialog. A text handed out
  // is released with FreeText.
  virtual bool TranslateUrl(const wchar_t* url, wchar_t** translated) = 0;
  virtual void FreeText(wchar_t* text) = 0;
  // 0: the caller opens its inner browser dialog; any other value: the manager dealt with the URL.
  virtual int HandleUrl(const wchar_t* url) = 0;
  // Query fragments (name=value pairs joined by "&") of kind 2 and 3. With a null buffer: the
  // text's length in characters; with a buffer of capacity length + 1: the text, NUL-terminated.
  virtual int GetUrlParams(int kind, wchar_t* buffer, int capacity) = 0;

 protected:
  ~IZentariUrlManager() = default;
};

class IZentariGameManager {
 public:
  static constexpr const wchar_t* kName = L"IZentariGameManager";
  // True when the buffer (capacity 260) holds the client's version text.
  virtual bool GetClientVersion(wchar_t* buffer, int capacity) = 0;

 protected:
  ~IZentariGameManager() = default;
};

class IZentariNetworkService {
 public:
  static constexpr const wchar_t* kName = L"IZentariNetworkService";
  // Takes the task over and runs it later, away from the caller; returns at once.
  virtual void RunTask(std::function<void()> task) = 0;
  // Downloads the URL (UTF-8) to the path (ANSI code page); the four further arguments are 0.
  // Negative: failure; otherwise the file is complete at the path.
  virtual int DownloadFile(const char* url, const char* path, int a1, int a2, int a3, int a4) = 0;

 protected:
  ~IZentariNetworkService() = default;
};

class IZentariAuthorityManager {
 public:
  static constexpr const wchar_t* kName = L"IZentariAuthorityManager";
  virtual int CheckAuthority(int what) = 0;

 protected:
  ~IZentariAuthorityManager() = default;
};

class IZentariGeneralConfig {
 public:
  static constexpr const wchar_t* kName = L"IZentariGeneralConfig";
  // Releases a text GetValue returned; null is allowed.
  virtual void FreeValue(wchar_t* value) = 0;
  // A newly allocated text, or null. Callers pass -1 and a null last argument.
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
