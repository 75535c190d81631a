// The stand-in's URL manager.
#include <windows.h>

#include <string>

#include "../common/call_record.h"
#include "browser/popup_open.h"
#include "services.h"
#include "settings.h"

namespace standin {

namespace {

constexpr wchar_t kSection[] = L"UrlManager";

// Read again at each open, and compared case and all: a missing key or any other value means the
// shell is really called.
bool OnlyRecordShell() { return Setting(kSection, L"OpenExternal").value_or(L"") == L"record"; }

// The shell's open as the URL manager uses it: recorded, then done unless only recording is asked.
HINSTANCE RecordedShellOpen(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                            const wchar_t* folder, int show) {
  Record("ShellExecuteW " + Utf8(verb) + " " + Utf8(file) + " " + Utf8(parameters));
  // ShellExecuteW reports success with a value above 32, so 42 reads as a page that opened.
  if (OnlyRecordShell()) return reinterpret_cast<HINSTANCE>(INT_PTR{42});
  return ::ShellExecuteW(owner, verb, file, parameters, folder, show);
}

class UrlManagerImpl final : public IZentariUrlManager {
 public:
  void OpenExternal(const wchar_t* url) override {
    Record("IZentariUrlManager.OpenExternal " + Utf8(url));
    // Set before the open, so that the shell call it leads to passes through RecordedShellOpen.
    SetShellOpen(&RecordedShellOpen);
    OpenPopupInUserBrowser(url);  // http and https only
  }

  bool TranslateUrl(const wchar_t* url, wchar_t** translated) override {
    Record("IZentariUrlManager.TranslateUrl " + Utf8(url));
    // Once this check has passed, the caller's pointer is nulled first, so a false return never
    // leaves an old value in it.
    if (!translated) return false;
    *translated = nullptr;
    const std::wstring target = Setting(kSection, L"Translate").value_or(L"");
    if (target.empty()) return false;
    *translated = CopyText(target);
    return true;
  }

  // Pairs with the new[] in CopyText; null is allowed.
  void FreeText(wchar_t* text) override { delete[] text; }

  int HandleUrl(const wchar_t* url) override {
    Record("IZentariUrlManager.HandleUrl " + Utf8(url));
    return SettingInt(kSection, L"HandleUrl", 0);
  }

  // Null buffer asks for the length without the terminator. With Params2=abc that gives 3; a
  // capacity of 3 then gives -1 and an empty string, while 4 copies the text and gives 3. Kinds
  // other than 2 and 3 count as empty text.
  int GetUrlParams(int kind, wchar_t* buffer, int capacity) override {
    Record("IZentariUrlManager.GetUrlParams " + std::to_string(kind));
    const wchar_t* key = kind == 2 ? L"Params2" : kind == 3 ? L"Params3" : nullptr;
    const std::wstring text = key ? Setting(kSection, key).value_or(L"") : L"";
    const int length = static_cast<int>(text.size());
    if (!buffer) return length;
    if (capacity < length + 1) {
      if (capacity > 0) buffer[0] = L'\0';
      return -1;
    }
    // wstring::copy writes no terminator, hence the next line.
    text.copy(buffer, text.size());
    buffer[length] = L'\0';
    return length;
  }
};

}  // namespace

IZentariUrlManager* UrlManager() {
  static UrlManagerImpl manager;
  return &manager;
}

}  // namespace standin
