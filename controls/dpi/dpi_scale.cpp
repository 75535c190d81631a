/*
 * Works out the percentage at which a dialog is laid out and the rectangle it then takes.
 * ConfiguredDialogScale reads the type from the ini file, takes the fixed percent or asks
 * SystemScale, and snaps the result. SystemScale chooses a source of DPI by the Windows version,
 * and the sources turn DPI into percent as DPI x 100 / 96. Nothing is cached, so an edited file
 * takes effect at the next query.
 */
#include "controls/dpi/dpi_scale.h"

#include <vector>

namespace SOUI {
namespace {

constexpr wchar_t kSection[] = L"dialconfig";
constexpr int kScaleFixed = 1;
constexpr int kScaleSystem = 2;
// MDT_EFFECTIVE_DPI of GetDpiForMonitor.
constexpr int kEffectiveDpi = 0;

using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);

// Frees a library loaded for one query.
class ScopedLibrary {
 public:
  // Loading at run time keeps the program able to start on systems whose libraries lack these
  // functions.
  explicit ScopedLibrary(const wchar_t* name) : module_(LoadLibraryW(name)) {}
  ~ScopedLibrary() {
    if (module_) FreeLibrary(module_);
  }
  // A copy would free the same module a second time.
  ScopedLibrary(const ScopedLibrary&) = delete;
  ScopedLibrary& operator=(const ScopedLibrary&) = delete;
  template <class Fn>
  Fn Proc(const char* name) const {
    // The pointer is good only while this object lives, so callers keep the library in a local
    // until the call is done.
    return module_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name))) : nullptr;
  }

 private:
  HMODULE module_;
};

int MonitorDpiScale(HWND hwnd) {
  ScopedLibrary shcore(L"Shcore.dll");
  auto fn = shcore.Proc<GetDpiForMonitorFn>("GetDpiForMonitor");
  if (!fn) return 100;
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  UINT x = 0, y = 0;
  if (FAILED(fn(MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y))) return 100;
  // 144 DPI gives 150, which NormalizeDialogScale later snaps to 130; 120 DPI gives 125 and ends
  // as 100.
  return static_cast<int>(x) * 100 / 96;
}

int WindowDpiScale(HWND hwnd) {
  ScopedLibrary user32(L"User32.dll");
  auto fn = user32.Proc<GetDpiForWindowFn>("GetDpiForWindow");
  return fn ? static_cast<int>(fn(hwnd)) * 100 / 96 : 100;
}

}  // namespace

int NormalizeDialogScale(int scale) {
  if (scale < 100) return 85;
  if (scale < 130) return 100;
  return 130;
}

std::wstring DialConfigPath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return L"dialConfig.ini";
    // A path that does not fit is cut and reported with the full buffer size, so only a smaller
    // count means the whole path arrived. Otherwise the buffer doubles and the call is repeated.
    if (n < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::wstring folder(path.data());
  // Keeps the last separator. If there is none, npos + 1 wraps to 0 and the bare file name
  // remains.
  folder.erase(folder.find_last_of(L"\\/") + 1);
  return folder + L"dialConfig.ini";
}

int ReadScaleType() { return static_cast<int>(GetPrivateProfileIntW(kSection, L"scaletype", kScaleFixed, DialConfigPath().c_str())); }

int ReadConfiguredScale() { return static_cast<int>(GetPrivateProfileIntW(kSection, L"scale", 100, DialConfigPath().c_str())); }

int ConfiguredDialogScale(HWND hwnd) {
  const int type = ReadScaleType();
  // Stays 100 for any type other than the two known ones.
  int scale = 100;
  if (type == kScaleFixed) scale = ReadConfiguredScale();
  if (type == kScaleSystem) scale = SystemScale(hwnd);
  return NormalizeDialogScale(scale);
}

bool ReadSystemVersion(SystemVersion* version) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(L"ntdll.dll", &ignored);
  if (!size) return false;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(L"ntdll.dll", 0, size, block.data())) return false;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &length) && info &&
      length >= sizeof(VS_FIXEDFILEINFO)) {
    // Each 32-bit half of the version packs two numbers, the more significant one in its high
    // word.
    version->major = HIWORD(info->dwFileVersionMS);
    version->minor = LOWORD(info->dwFileVersionMS);
    version->build = HIWORD(info->dwFileVersionLS);
    version->revision = LOWORD(info->dwFileVersionLS);
  }
  return true;
}

bool IsVersionAtLeast(const SystemVersion& v, int major, int minor, int build) {
  // A lower field counts only when the higher ones are equal: 10.0.14954 is below 10.0.14955,
  // while 10.1.0 is above it.
  if (v.major != major) return v.major > major;
  if (v.minor != minor) return v.minor > minor;
  return v.build >= build;
}

int LogPixelsScale(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  if (!dc) return 100;
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(hwnd, dc);
  return dpi * 100 / 96;
}

int SystemScale(HWND hwnd) {
  SystemVersion v;
  // An unreadable version is taken as the oldest system that knows per-monitor scales.
  if (!ReadSystemVersion(&v)) v = SystemVersion{6, 3, 0, 0};
  if (v.major < 6) return 100;
  if (v.major == 6 && (v.minor == 0 || (v.minor == 1 && v.build < 7600))) return 100;
  if (v.major == 6 && (v.minor == 1 || v.minor == 2)) return LogPixelsScale(hwnd);
  if (!IsVersionAtLeast(v, 10, 0, 14955)) return MonitorDpiScale(hwnd);
  return WindowDpiScale(hwnd);
}

SIZE MonitorSizeOfWindow(HWND hwnd) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  MONITORINFO mi{};
  // GetMonitorInfoW requires the structure's size to be set before the call.
  mi.cbSize = sizeof(mi);
  HMONITOR monitor = MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST);
  if (!monitor || !GetMonitorInfoW(monitor, &mi)) return SIZE{0, 0};
  return SIZE{mi.rcMonitor.right - mi.rcMonitor.left, mi.rcMonitor.bottom - mi.rcMonitor.top};
}

bool LookUpWindowMonitor(HWND hwnd) {
  MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
  return false;
}

RECT CenteredRect(const RECT& around, SIZE size) {
  // Around 100 to 500, a width of 520 runs from 40 to 560. The far edges are computed from the
  // near ones, so rounding never changes the size.
  const int left = (around.left + around.right) / 2 - size.cx / 2;
  const int top = (around.top + around.bottom) / 2 - size.cy / 2;
  return RECT{left, top, left + size.cx, top + size.cy};
}

}  // namespace SOUI
