/*
 * Opens a web address through the shell, with a second attempt through a named browser program.
 * Both attempts go through ShellOpen, which uses the replaceable function pointer, and run while
 * one COM initialization is held.
 */
#include "browser/popup_open.h"

#include <objbase.h>
#include <shellapi.h>

#include <atomic>
#include <cwchar>

namespace {

std::atomic<ShellOpenFunction> g_shellOpen{nullptr};

HINSTANCE ShellOpen(const wchar_t* file, const wchar_t* parameters) {
  ShellOpenFunction open = g_shellOpen.load();
  if (!open) open = &::ShellExecuteW;
  return open(nullptr, L"open", file, parameters, nullptr, SW_SHOWNORMAL);
}

// COM for the shell's handlers on this thread, for as long as the open takes.
class ComForShell {
 public:
  ComForShell() : hr_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComForShell() {
    // S_FALSE, for a thread already initialized, also succeeds and needs its balancing call. A
    // thread in the other apartment mode gets a failure, and its COM state is left alone.
    if (SUCCEEDED(hr_)) ::CoUninitialize();
  }
  ComForShell(const ComForShell&) = delete;
  ComForShell& operator=(const ComForShell&) = delete;

 private:
  HRESULT hr_;
};

}  // namespace

ShellOpenFunction SetShellOpen(ShellOpenFunction open) { return g_shellOpen.exchange(open); }

bool IsWebAddress(const wchar_t* url) {
  if (!url) return false;
  return _wcsnicmp(url, L"http://", 7) == 0 || _wcsnicmp(url, L"https://", 8) == 0;
}

std::wstring EncodeForCommandLine(const std::wstring& url) {
  static const wchar_t kHex[] = L"0123456789ABCDEF";
  std::wstring out;
  out.reserve(url.size());
  for (wchar_t c : url) {
    // A space becomes %20 and a quote %22. These characters all lie below 0x80, so two hex digits
    // are enough; an existing "%" is kept, so earlier escapes are not doubled.
    if (c <= L' ' || c == L'"' || c == L'\\' || c == 0x7F) {
      out += L'%';
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

void OpenPopupInUserBrowser(const wchar_t* url) {
  if (!IsWebAddress(url)) return;
  ComForShell com;
  // ShellExecuteW reports success with a value above 32.
  if (reinterpret_cast<INT_PTR>(ShellOpen(url, nullptr)) > 32) return;
  const std::wstring quoted = L"\"" + EncodeForCommandLine(url) + L"\"";
  ShellOpen(L"iexplore.exe", quoted.c_str());
}
