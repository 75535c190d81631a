/*
 * Starts programs or takes hold of running ones, finds their windows by polling, sends them mouse
 * and key input, and reads back pixels, shortcut files and registry values. Positions inside a
 * window come in layout units; ToScreen turns them into screen pixels for clicks and captures
 * alike, so both hit the same spot at the same scale. The polling loops rest in Pause, which
 * dispatches this thread's messages, so window procedures of this thread can run during a wait.
 * Pictures are copied from the screen, not from the window, so whatever lies over the window is in
 * them.
 */
#include "ui_driver.h"

#include <gdiplus.h>
#include <objbase.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gui_helpers.h"

namespace e2e {

Process::~Process() {
  if (handle_) CloseHandle(handle_);
}

// The source is emptied so that just one object closes the handle.
Process::Process(Process&& o) noexcept : handle_(o.handle_), pid_(o.pid_) {
  o.handle_ = nullptr;
  o.pid_ = 0;
}

Process& Process::operator=(Process&& o) noexcept {
  // Without this check a move onto itself would close the handle and then forget it.
  if (this != &o) {
    if (handle_) CloseHandle(handle_);
    handle_ = o.handle_;
    pid_ = o.pid_;
    o.handle_ = nullptr;
    o.pid_ = 0;
  }
  return *this;
}

namespace {

// CreateProcessW with `program` (null: the command line's first item) and `folder` (null: the
// current one); the process's handle and id, or none.
HANDLE Launch(const wchar_t* program, std::wstring command_line, const wchar_t* folder, DWORD* pid) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (command_line.empty()) return nullptr;
  // CreateProcessW may write into the command line, so it gets the by-value copy's own buffer. On
  // failure `pid` is left alone and the caller's Process keeps id 0.
  if (!CreateProcessW(program, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi)) {
    // Said where the test's output shows it: a start refused by the system is otherwise only a
    // missing window later on.
    const DWORD error = GetLastError();
    std::fprintf(stderr, "could not start %ls: CreateProcessW error %lu\n", command_line.c_str(), error);
    return nullptr;
  }
  // Closing the thread handle does not end the thread. The process handle goes to the caller,
  // whose Process closes it.
  CloseHandle(pi.hThread);
  *pid = pi.dwProcessId;
  return pi.hProcess;
}

}  // namespace

Process Process::Start(const std::wstring& exe, const std::wstring& args, const std::wstring& cwd) {
  Process p;
  // The quotes keep a path with spaces together as the program's first argument.
  std::wstring cmd = L"\"" + exe + L"\"";
  if (!args.empty()) cmd += L" " + args;
  std::wstring folder = cwd;
  // "C:\a\b.exe" gives the folder "C:\a".
  if (folder.empty()) folder = exe.substr(0, exe.find_last_of(L"\\/"));
  p.handle_ = Launch(exe.c_str(), cmd, folder.c_str(), &p.pid_);
  return p;
}

Process Process::StartCommandLine(const std::wstring& commandLine) {
  Process p;
  p.handle_ = Launch(nullptr, commandLine, nullptr, &p.pid_);
  return p;
}

namespace {

// SYNCHRONIZE is for the waits, PROCESS_TERMINATE for Kill, and the query right for ImagePath and
// the exit code in WaitExit.
constexpr DWORD kHoldRights = SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION;

}  // namespace

// Both checks are made through the open handle: it keeps the id to this one process.
Process Process::OpenRunning(DWORD pid, const std::wstring& image) {
  Process p;
  if (pid == 0) return p;
  p.handle_ = OpenProcess(kHoldRights, FALSE, pid);
  if (!p.handle_) return p;
  p.pid_ = pid;
  // A zero wait that times out means the process still runs. An unreadable path comes back empty
  // and so does not match a real `image`. Returning a fresh Process leaves `p` to close the
  // handle.
  if (WaitForSingleObject(p.handle_, 0) != WAIT_TIMEOUT || _wcsicmp(p.ImagePath().c_str(), image.c_str()) != 0) {
    return Process();
  }
  return p;
}

Process Process::OpenWindowOwner(HWND hwnd) {
  Process p;
  const DWORD pid = WindowProcessId(hwnd);
  if (pid == 0) return p;
  p.handle_ = OpenProcess(kHoldRights, FALSE, pid);
  if (!p.handle_) return p;
  p.pid_ = pid;
  // The owner could have ended before OpenProcess, and its id could have passed to another
  // process. If the window still has the same owner id now, the open handle belongs to that owner.
  if (WindowProcessId(hwnd) != pid) return Process();
  return p;
}

std::wstring Process::ImagePath() const {
  wchar_t buf[MAX_PATH * 4] = {};
  // Goes in as the buffer's room in characters and comes back as the path's length without the
  // closing zero.
  DWORD size = MAX_PATH * 4;
  return handle_ && QueryFullProcessImageNameW(handle_, 0, buf, &size) ? std::wstring(buf, size) : std::wstring();
}

bool Process::WaitExit(DWORD ms, DWORD* code) const {
  // With `ms` 0 this just asks whether the process has ended. `code` is not written unless it has.
  if (!handle_ || WaitForSingleObject(handle_, ms) != WAIT_OBJECT_0) return false;
  if (code) GetExitCodeProcess(handle_, code);
  return true;
}

void Process::Kill() const {
  if (handle_) {
    TerminateProcess(handle_, 1);
    // TerminateProcess returns before the process is gone, so wait up to 5 seconds for the end.
    // Callers that must be sure it ended ask WaitExit.
    WaitForSingleObject(handle_, 5000);
  }
}

namespace {

struct FindData {
  DWORD pid;
  const wchar_t* cls;
  HWND found;
};

// TRUE moves EnumWindows on to the next window, FALSE stops it at the match. The class name is
// compared letter for letter, case included.
BOOL CALLBACK FindProc(HWND hwnd, LPARAM lp) {
  auto* d = reinterpret_cast<FindData*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if ((d->pid && pid != d->pid) || !IsWindowVisible(hwnd)) return TRUE;
  if (d->cls) {
    wchar_t name[256] = {};
    GetClassNameW(hwnd, name, 256);
    if (wcscmp(name, d->cls) != 0) return TRUE;
  }
  d->found = hwnd;
  return FALSE;
}

// Offsets count from the window's outer corner, not its client area. With the left edge at 100 and
// scale 1.5, x = 11 gives 100 + 17 = 117.
POINT ToScreen(HWND hwnd, double scale, int x, int y) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return POINT{r.left + UnitsToPixels(x, scale), r.top + UnitsToPixels(y, scale)};
}

int EncoderClsid(const wchar_t* mime, CLSID* clsid) {
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  if (size == 0) return -1;
  // `size` is in bytes and exceeds the array of `count` entries: the strings the entries point to
  // lie in the same block, which must live as long as they are read.
  std::vector<BYTE> buf(size);
  auto* info = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
  Gdiplus::GetImageEncoders(count, size, info);
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(info[i].MimeType, mime) == 0) {
      *clsid = info[i].Clsid;
      return static_cast<int>(i);
    }
  }
  return -1;
}

struct GdiplusScope {
  ULONG_PTR token = 0;
  GdiplusScope() {
    Gdiplus::GdiplusStartupInput in;
    Gdiplus::GdiplusStartup(&token, &in, nullptr);
  }
  ~GdiplusScope() { Gdiplus::GdiplusShutdown(token); }
};

struct RegKey {
  HKEY h = nullptr;
  ~RegKey() {
    if (h) RegCloseKey(h);
  }
};

}  // namespace

HWND FindVisibleWindow(DWORD pid, const wchar_t* windowClass) {
  FindData d{pid, windowClass, nullptr};
  EnumWindows(FindProc, reinterpret_cast<LPARAM>(&d));
  return d.found;
}

HWND WaitForWindow(DWORD pid, const wchar_t* windowClass, DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (HWND found = FindVisibleWindow(pid, windowClass)) return found;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The window is looked for at least once, even with `ms` 0.
    if (GetTickCount() - start > ms) return nullptr;
    Pause(50);
  }
}

bool WaitForWindowGone(HWND hwnd, DWORD ms) {
  const DWORD start = GetTickCount();
  while (IsWindow(hwnd) && IsWindowVisible(hwnd)) {
    if (GetTickCount() - start > ms) return false;
    Pause(50);
  }
  return true;
}

// The body runs before the time is checked, so even `ms` 0 handles the waiting messages once and
// sleeps briefly.
void Pause(DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(10);
  } while (GetTickCount() - start < ms);
}

double WindowScale(HWND hwnd, int layoutWidth) {
  RECT r;
  GetWindowRect(hwnd, &r);
  // The cast avoids integer division: 900 pixels over 600 units is 1.5. `layoutWidth` must not be
  // 0.
  return static_cast<double>(r.right - r.left) / layoutWidth;
}

bool BringToFront(HWND hwnd, DWORD ms) {
  return WaitUntil(
      [&] {
        if (GetForegroundWindow() == hwnd) return true;
        // Sharing the input state of the foreground window's thread lets this process hand the
        // foreground on, even while a window of another program holds it.
        const DWORD self = GetCurrentThreadId();
        const DWORD owner = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
        // `owner` is 0 when there is no foreground window, and a thread cannot be attached to
        // itself; in both cases the attempt goes on without sharing.
        const bool attached = owner && owner != self && AttachThreadInput(self, owner, TRUE);
        BringWindowToTop(hwnd);
        SetForegroundWindow(hwnd);
        // Detached in the same round, so the two threads' input is not left tied together between
        // attempts.
        if (attached) AttachThreadInput(self, owner, FALSE);
        return GetForegroundWindow() == hwnd;
      },
      ms);
}

void ClickAt(HWND hwnd, double scale, int x, int y) {
  const POINT p = ToScreen(hwnd, scale, x, y);
  BringToFront(hwnd, 5000);
  kittest::RealClick(p);
}

void PressKey(WORD vk) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  // Press and release go in one call, so no other input comes between them. They reach whichever
  // window has the keyboard focus, so bring the target to the front first.
  SendInput(2, in, sizeof in[0]);
  Pause(60);
}

namespace {

// Copies the screen rectangle (x, y, w, h) in pixels into a PNG file.
bool SaveScreenRect(int x, int y, int w, int h, const std::wstring& pngPath) {
  if (w <= 0 || h <= 0) return false;
  GdiplusScope gdiplus;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  // CAPTUREBLT brings layered windows into the copy as well.
  BitBlt(mem, 0, 0, w, h, screen, x, y, SRCCOPY | CAPTUREBLT);
  // The bitmap must be out of the device context before GDI+ reads it.
  SelectObject(mem, old);
  bool ok = false;
  {
    // The inner block destroys the image before its bitmap is deleted and before `gdiplus` shuts
    // the library down on return.
    Gdiplus::Bitmap image(bmp, nullptr);
    CLSID png;
    ok = EncoderClsid(L"image/png", &png) >= 0 && image.Save(pngPath.c_str(), &png, nullptr) == Gdiplus::Ok;
  }
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace

bool SaveScreenshot(const std::wstring& pngPath) {
  // These metrics cover the primary monitor, whose corner is at (0, 0).
  return SaveScreenRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), pngPath);
}

bool SaveWindowShot(HWND hwnd, const std::wstring& pngPath) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return false;
  return SaveScreenRect(r.left, r.top, r.right - r.left, r.bottom - r.top, pngPath);
}

int LayoutHeight(HWND hwnd, double scale) {
  RECT r;
  if (!GetWindowRect(hwnd, &r) || scale <= 0) return 0;
  return static_cast<int>((r.bottom - r.top) / scale + 0.5);
}

int Pixels::Count(const std::function<bool(COLORREF)>& test) const {
  int n = 0;
  for (COLORREF c : colors) n += test(c) ? 1 : 0;
  return n;
}

Pixels CapturePixels(HWND hwnd, double scale, int x, int y, int w, int h) {
  Pixels out;
  // Both corners are rounded separately, so neighbouring rectangles meet without gap or overlap.
  // At scale 1.5, x = 1 and w = 1 run from pixel 2 to 3, one pixel wide, though one unit alone
  // rounds to 2.
  const POINT from = ToScreen(hwnd, scale, x, y);
  const POINT to = ToScreen(hwnd, scale, x + w, y + h);
  out.width = to.x - from.x;
  out.height = to.y - from.y;
  if (out.width <= 0 || out.height <= 0) return Pixels{};
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = out.width;
  bi.bmiHeader.biHeight = -out.height;  // top-down rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bmp && bits) {
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, out.width, out.height, screen, from.x, from.y, SRCCOPY | CAPTUREBLT);
    SelectObject(mem, old);
    // GDI may still hold the copy in its batch; it must be finished before the memory is read
    // directly.
    GdiFlush();
    const auto* px = static_cast<const BYTE*>(bits);
    out.colors.reserve(static_cast<size_t>(out.width) * out.height);
    for (int i = 0; i < out.width * out.height; ++i) {
      // Each pixel is stored as blue, green, red and an unused byte, with no padding between rows
      // at 32 bits. RGB leaves the top byte 0, so no captured colour equals kSeeThrough.
      out.colors.push_back(RGB(px[i * 4 + 2], px[i * 4 + 1], px[i * 4]));
    }
  }
  if (bmp) DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  // A failed copy gives an entirely empty result, so width times height matches the number of
  // colours.
  if (out.colors.empty()) return Pixels{};
  return out;
}

int DifferentPixels(const Pixels& a, const Pixels& b, int tolerance) {
  if (a.width != b.width || a.height != b.height) {
    // Pictures of different size cannot be paired, so the larger pixel count is returned. Two
    // empty ones have equal sizes and give 0.
    return static_cast<int>(std::max(a.colors.size(), b.colors.size()));
  }
  int n = 0;
  for (size_t i = 0; i < a.colors.size(); ++i) {
    const COLORREF p = a.colors[i], q = b.colors[i];
    if (p == Pixels::kSeeThrough || q == Pixels::kSeeThrough) continue;
    // One channel beyond the tolerance is enough: with 24, values 100 and 124 are equal, 100 and
    // 125 differ.
    if (std::abs(GetRValue(p) - GetRValue(q)) > tolerance || std::abs(GetGValue(p) - GetGValue(q)) > tolerance ||
        std::abs(GetBValue(p) - GetBValue(q)) > tolerance) {
      ++n;
    }
  }
  return n;
}

bool IsBright(COLORREF c, int floor) {
  return GetRValue(c) >= floor && GetGValue(c) >= floor && GetBValue(c) >= floor;
}

COLORREF PixelAt(HWND hwnd, double scale, int x, int y) {
  POINT p = ToScreen(hwnd, scale, x, y);
  HDC screen = GetDC(nullptr);
  // A point off the screen gives CLR_INVALID instead of a colour.
  COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

std::wstring WindowTitle(HWND hwnd) {
  wchar_t buf[512] = {};
  GetWindowTextW(hwnd, buf, 512);
  return buf;
}

DWORD WindowProcessId(HWND hwnd) {
  DWORD pid = 0;
  // Check for 0 before handing the result to FindVisibleWindow, where 0 matches any process.
  if (IsWindow(hwnd)) GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

bool WaitUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    // Asked after every pause and before the time is checked, so a condition met during the last
    // pause still counts.
    if (done()) return true;
    if (GetTickCount() - start > ms) return false;
    Pause(50);
  }
}

Shortcut ReadShortcut(const std::wstring& lnkPath) {
  Shortcut s;
  // Each successful CoInitializeEx, even on a thread already set up, needs its own CoUninitialize.
  // A failed one, as when the thread uses another threading model, must not get one.
  const bool comInit = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      if (SUCCEEDED(file->Load(lnkPath.c_str(), STGM_READ))) {
        wchar_t buf[MAX_PATH * 2] = {};
        // SLGP_RAWPATH returns the path as stored, with environment variables unexpanded.
        if (SUCCEEDED(link->GetPath(buf, MAX_PATH * 2, nullptr, SLGP_RAWPATH))) s.target = buf;
        buf[0] = 0;
        if (SUCCEEDED(link->GetArguments(buf, MAX_PATH * 2))) s.arguments = buf;
        buf[0] = 0;
        if (SUCCEEDED(link->GetWorkingDirectory(buf, MAX_PATH * 2))) s.workingFolder = buf;
        // Tells that the file loaded; a field whose reading failed stays empty.
        s.ok = true;
      }
      file->Release();
    }
    link->Release();
  }
  // Comes after both Release calls, since the interfaces need COM still running.
  if (comInit) CoUninitialize();
  return s;
}

std::wstring ReadMachineString(const std::wstring& key, const std::wstring& value, bool* exists) {
  if (exists) *exists = false;
  RegKey k;
  // KEY_WOW64_64KEY keeps a 32-bit build from being redirected to the 32-bit view.
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &k.h) != ERROR_SUCCESS) return {};
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(k.h, value.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ) return {};
  // `size` is in bytes, and a stored string may lack its closing zero, so one zero character is
  // added. "ab" stored with its zero is 6 bytes, giving 4 characters, which the later resize cuts
  // to 2.
  std::wstring out(size / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(k.h, value.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(out.data()), &size) !=
      ERROR_SUCCESS) {
    return {};
  }
  out.resize(wcslen(out.c_str()));
  // Set last, so an empty string that is there can be told from a missing value. A value of
  // another type than REG_SZ counts as missing.
  if (exists) *exists = true;
  return out;
}

bool MachineKeyExists(const std::wstring& key) {
  RegKey k;
  // A key that exists but cannot be opened for reading also gives false.
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &k.h) == ERROR_SUCCESS;
}

}  // namespace e2e
