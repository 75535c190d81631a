// The least a Win32 program does to show a picture: one borderless window of WIDTH x HEIGHT pixels,
// centred on the screen, that paints one bitmap of its size. The start-up bench times it beside the
// installer's main window under the same Wine.
//   bare_window WIDTH HEIGHT
// Built as bare_window_look (BARE_WINDOW_INSTALLER_LOOK=1), the same program also does the least the
// installer's window needs from the system, each the barest way: the pictures and texts of the
// installer's first frame are drawn over the bitmap (installer_look.h), and the window is a layered
// one that is handed the frame, with its per-pixel alpha, before it is shown. A build of its own, so
// that the bare window loads none of the libraries this needs.
#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <cwchar>

#include "top_down_bitmap.h"
#if BARE_WINDOW_INSTALLER_LOOK
#include "installer_look.h"
#endif

namespace {

constexpr bool kInstallerLook = BARE_WINDOW_INSTALLER_LOOK;

constexpr wchar_t kClass[] = L"TalliskoBenchBareWindow";

// A memory DC with `bitmap` selected into it, for as long as the object lives.
class BitmapDc {
 public:
  BitmapDc(HDC compatible_with, HBITMAP bitmap) : dc_(CreateCompatibleDC(compatible_with)) {
    old_ = SelectObject(dc_, bitmap);
  }
  ~BitmapDc() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  BitmapDc(const BitmapDc&) = delete;
  BitmapDc& operator=(const BitmapDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A top-down 32-bit bitmap of the window's size, owned for the whole run. Its pixels' alpha is
// `alpha` (a layered window shows them with it; a plain one ignores it).
class Picture {
 public:
  Picture(int width, int height, std::uint8_t alpha) : width_(width), height_(height) {
    std::uint32_t* px = nullptr;
    bitmap_ = bench::CreateTopDownBitmap(width, height, &px);
    if (!bitmap_) return;
    pixels_ = px;
    // A diagonal colour ramp: no two neighbouring rows or columns alike, so a half-drawn window
    // never looks finished.
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        px[y * width + x] = RGB((x * 255) / width, (y * 255) / height, ((x + y) * 7) & 0xFF) | std::uint32_t{alpha} << 24;
      }
    }
  }
  ~Picture() {
    if (bitmap_) DeleteObject(bitmap_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return bitmap_ != nullptr; }
  std::uint32_t* pixels() const { return pixels_; }
  void PaintOn(HDC dc) const {
    const BitmapDc mem(dc, bitmap_);
    BitBlt(dc, 0, 0, width_, height_, mem.get(), 0, 0, SRCCOPY);
  }
  // Gives the layered window `hwnd` the whole picture as its look, its top-left corner at `at`.
  bool HandOver(HWND hwnd, POINT at) const {
    const BitmapDc mem(nullptr, bitmap_);
    POINT origin{0, 0};
    SIZE size{width_, height_};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    return UpdateLayeredWindow(hwnd, nullptr, &at, &size, mem.get(), &origin, 0, &blend, ULW_ALPHA) != FALSE;
  }

 private:
  HBITMAP bitmap_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  int width_, height_;
};

const Picture* g_picture = nullptr;

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // the bitmap covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      g_picture->PaintOn(dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

// A whole positive number of pixels, or 0.
int Pixels(const wchar_t* text) {
  wchar_t* end = nullptr;
  const long n = std::wcstol(text, &end, 10);
  return end != text && *end == L'\0' && n > 0 && n <= 8192 ? static_cast<int>(n) : 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const int width = argc == 3 ? Pixels(argv[1]) : 0, height = argc == 3 ? Pixels(argv[2]) : 0;
  LocalFree(argv);
  if (width == 0 || height == 0) return 2;

  const Picture picture(width, height, kInstallerLook ? 0xFF : 0);
  if (!picture.ok()) return 1;
  g_picture = &picture;
#if BARE_WINDOW_INSTALLER_LOOK
  bench::InstallerLook look;
  if (!look.DrawOn(picture.pixels(), width, height)) return 1;
#endif

  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClass;
  if (!RegisterClassW(&wc)) return 1;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  const DWORD ex_style = kInstallerLook ? WS_EX_APPWINDOW | WS_EX_LAYERED : WS_EX_APPWINDOW;
  HWND hwnd = CreateWindowExW(ex_style, kClass, L"bare", WS_POPUP, x, y, width, height, nullptr, nullptr, instance,
                              nullptr);
  if (!hwnd) return 1;
  if (kInstallerLook) {
    // The frame is the window's look before it is shown, as the installer hands over its first one.
    if (!picture.HandOver(hwnd, POINT{x, y})) return 1;
    ShowWindow(hwnd, SW_SHOW);
  } else {
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
  }

  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
