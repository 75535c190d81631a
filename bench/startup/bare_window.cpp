// The least a Win32 program does to show a picture: one borderless window of WIDTH x HEIGHT pixels,
// centred on the screen, that paints one bitmap of its size. The start-up bench times it beside the
// installer's main window under the same Wine.
//   bare_window WIDTH HEIGHT
#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <cwchar>

#include "top_down_bitmap.h"

namespace {

constexpr wchar_t kClass[] = L"TalliskoBenchBareWindow";

// A top-down 32-bit bitmap of the window's size, owned for the whole run.
class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height) {
    std::uint32_t* px = nullptr;
    bitmap_ = bench::CreateTopDownBitmap(width, height, &px);
    if (!bitmap_) return;
    // A diagonal colour ramp: no two neighbouring rows or columns alike, so a half-drawn window
    // never looks finished.
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        px[y * width + x] = RGB((x * 255) / width, (y * 255) / height, ((x + y) * 7) & 0xFF);
      }
    }
  }
  ~Picture() {
    if (bitmap_) DeleteObject(bitmap_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return bitmap_ != nullptr; }
  void PaintOn(HDC dc) const {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap_);
    BitBlt(dc, 0, 0, width_, height_, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }

 private:
  HBITMAP bitmap_ = nullptr;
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

  const Picture picture(width, height);
  if (!picture.ok()) return 1;
  g_picture = &picture;

  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClass;
  if (!RegisterClassW(&wc)) return 1;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND hwnd = CreateWindowExW(WS_EX_APPWINDOW, kClass, L"bare", WS_POPUP, x, y, width, height, nullptr, nullptr,
                              instance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);

  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
