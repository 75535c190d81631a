// bench_draw MODE WINDOW SECONDS: one measurement, printed as "wakeups=N cpu_ms=N frames=N" and
// "msg_ID=N" for each message id the loop took.
//   MODE idle: a window shown and left alone; wakeups counts the messages its loop took.
//   MODE frames: an 800 x 600 area of the window changes 30 times a second (a moving bar over a
//     colour that changes), as a browser control's frames would.
//   WINDOW kit: a kit host window (not translucent) with a few controls around the area;
//     WINDOW kitlayered: the same host translucent (a layered window with per-pixel alpha);
//     WINDOW bare: a plain Win32 window that paints the same area from a DIB with BitBlt and, like
//     the kit's, asks to be told when the mouse leaves it; WINDOW barelayered: a layered window
//     that hands the changed area of a whole-window DIB to UpdateLayeredWindowIndirect.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "kit/kit.h"

namespace {

using namespace SOUI;

constexpr int kW = 800, kH = 600;
constexpr UINT_PTR kFrameTimer = 7;

ULONGLONG CpuMs() {
  FILETIME c, e, k, u;
  GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
  auto ms = [](FILETIME f) { return ((static_cast<ULONGLONG>(f.dwHighDateTime) << 32) | f.dwLowDateTime) / 10000; };
  return ms(k) + ms(u);
}

// Frame n of the moving picture: a colour that changes and a bar that moves.
COLORREF FrameColor(int n) { return RGB(40 + n % 100, 80, 120); }
RECT FrameBar(int n) {
  int x = (n * 13) % (kW - 100);
  return RECT{x, 100, x + 100, 500};
}

// The kit's frame view: draws the frame target into its rectangle.
class SFrameView : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"frameview")
 public:
  void NextFrame(int n) {
    if (!m_frame) GetRenderFactory()->CreateRenderTarget(&m_frame, kW, kH);
    RECT all{0, 0, kW, kH}, bar = FrameBar(n);
    m_frame->FillSolidRect(&all, FrameColor(n) | 0xFF000000);
    m_frame->FillSolidRect(&bar, RGBA(255, 255, 255, 255));
    Invalidate();
  }

 protected:
  void OnPaint(IRenderTarget* rt) {
    if (!m_frame) return;
    CRect rc = GetClientRect(), src(0, 0, kW, kH);
    rt->DrawBitmapEx(&rc, m_frame->GetBitmap(), &src);
  }
  SAutoRefPtr<IRenderTarget> m_frame;
  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaint)
  SOUI_MSG_MAP_END()
};

const char kLayout[] = R"(<SOUI width="880" height="720"><root colorBkgnd="#203040">
    <text pos="20,12" text="Tallisko" colorText="#ffffff" font="size:20"/>
    <window pos="-60,12,@40,@24" colorBkgnd="#405060"/>
    <frameview name="frame" pos="40,60,@800,@600"/>
    <text pos="40,680" text="ready" colorText="#cccccc"/>
    <window pos="-160,676,@120,@32" colorBkgnd="#00AD59"/>
  </root></SOUI>)";

class BenchHost : public SHostWnd {
 public:
  int frame = 0;
  BEGIN_MSG_MAP_EX(BenchHost)
    MSG_WM_TIMER(OnTimer)
    CHAIN_MSG_MAP(SHostWnd)
  END_MSG_MAP()

 private:
  void OnTimer(UINT_PTR id) {
    if (id != kFrameTimer) return SetMsgHandled(FALSE);
    static_cast<SFrameView*>(FindChildByName(L"frame"))->NextFrame(++frame);
  }
};

// The bare window's frame DIB (the whole window's, for the layered one).
struct BareState {
  HDC mem = nullptr;
  HBITMAP dib = nullptr;
  DWORD* bits = nullptr;
  bool layered = false;
  int frame = 0;
};
BareState g_bare;

LRESULT CALLBACK BareProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_TIMER: {
      int n = ++g_bare.frame;
      RECT all{0, 0, kW, kH}, bar = FrameBar(n);
      if (g_bare.layered) OffsetRect(&all, 40, 60), OffsetRect(&bar, 40, 60);
      HBRUSH b1 = CreateSolidBrush(FrameColor(n)), b2 = CreateSolidBrush(RGB(255, 255, 255));
      FillRect(g_bare.mem, &all, b1);
      FillRect(g_bare.mem, &bar, b2);
      DeleteObject(b1);
      DeleteObject(b2);
      RECT area{40, 60, 40 + kW, 60 + kH};
      if (!g_bare.layered) {
        InvalidateRect(h, &area, FALSE);
        return 0;
      }
      GdiFlush();
      for (int y = area.top; y < area.bottom; ++y) {  // GDI leaves alpha 0: the area is opaque
        for (int x = area.left; x < area.right; ++x) g_bare.bits[y * 880 + x] |= 0xFF000000;
      }
      RECT wr;
      GetWindowRect(h, &wr);
      POINT dst{wr.left, wr.top}, src{0, 0};
      SIZE sz{880, 720};
      BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      UPDATELAYEREDWINDOWINFO info{sizeof(info), nullptr, &dst, &sz, g_bare.mem, &src, 0, &bf, ULW_ALPHA, &area};
      UpdateLayeredWindowIndirect(h, &info);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HBRUSH bg = CreateSolidBrush(RGB(0x20, 0x30, 0x40));
      FillRect(dc, &ps.rcPaint, bg);
      DeleteObject(bg);
      BitBlt(dc, 40, 60, kW, kH, g_bare.mem, 0, 0, SRCCOPY);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_MOUSEMOVE: {
      // Like any window with hover effects, it asks to be told when the mouse leaves.
      TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, h, 0};
      TrackMouseEvent(&tme);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

HWND MakeBare(bool layered) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = BareProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"BenchBare";
  RegisterClassW(&wc);
  g_bare.layered = layered;
  const int w = layered ? 880 : kW, hgt = layered ? 720 : kH;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -hgt, 1, 32, BI_RGB};
  void* bits = nullptr;
  g_bare.mem = CreateCompatibleDC(nullptr);
  g_bare.dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  g_bare.bits = static_cast<DWORD*>(bits);
  SelectObject(g_bare.mem, g_bare.dib);
  HWND h = CreateWindowExW(layered ? WS_EX_LAYERED : 0, L"BenchBare", L"bare", WS_POPUP, 0, 0, 880, 720, nullptr,
                           nullptr, wc.hInstance, nullptr);
  if (layered) {
    for (int i = 0; i < w * hgt; ++i) g_bare.bits[i] = 0xFF203040;  // the background, opaque
    POINT dst{0, 0}, src{0, 0};
    SIZE sz{w, hgt};
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(h, nullptr, &dst, &sz, g_bare.mem, &src, 0, &bf, ULW_ALPHA);
  }
  ShowWindow(h, SW_SHOWNORMAL);
  return h;
}

std::map<UINT, int> g_taken;  // messages taken, by id

// Takes messages for the time given; returns how many the loop took.
int Pump(DWORD ms) {
  int taken = 0;
  ULONGLONG end = GetTickCount64() + ms;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    if (now >= end) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ++taken;
      ++g_taken[msg.message];
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return taken;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_draw idle|frames kit|kitlayered|bare|barelayered SECONDS\n");
    return 2;
  }
  std::string mode = argv[1], window = argv[2];
  DWORD ms = static_cast<DWORD>(std::atoi(argv[3]) * 1000);
  SAutoRefPtr<IRenderFactory> render;
  CreateRenderFactory(&render);
  SAutoRefPtr<IImgDecoderFactory> decoder;
  CreateImgDecoderFactory(L"imgdecoder-gdip", &decoder);
  render->SetImgDecoderFactory(decoder);
  auto* app = new SApplication(render, GetModuleHandleW(nullptr), L"SOUIHOST");
  app->GetObjectFactoryMgr().TplRegisterFactory<SFrameView>();
  BenchHost host;
  HWND hwnd = nullptr;
  if (window == "kit" || window == "kitlayered") {
    pugi::xml_document doc;
    doc.load_string(kLayout);
    if (window == "kitlayered") doc.child("SOUI").append_attribute("translucent") = "1";
    hwnd = host.Create(nullptr, 0, 0, 0, 0);
    host.InitFromXml(doc.child("SOUI"));
    host.ShowWindow(SW_SHOWNORMAL);
  } else {
    hwnd = MakeBare(window == "barelayered");
  }
  Pump(1000);  // settles: the first paints and the system's own start-up messages
  if (mode == "frames") SetTimer(hwnd, kFrameTimer, 33, nullptr);
  g_taken.clear();
  ULONGLONG cpu0 = CpuMs();
  int wakeups = Pump(ms);
  ULONGLONG cpu = CpuMs() - cpu0;
  int frames = window.rfind("bare", 0) == 0 ? g_bare.frame : host.frame;
  std::printf("wakeups=%d cpu_ms=%llu frames=%d", wakeups, cpu, frames);
  for (auto [id, n] : g_taken) std::printf(" msg_%04x=%d", id, n);
  std::printf("\n");
  DestroyWindow(hwnd);
  delete app;
  return 0;
}
