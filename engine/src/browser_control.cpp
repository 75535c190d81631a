#include <winsock2.h>  // before the kit's windows.h

#include "engine/browser_control.h"

#include <build_settings.h>

#include "engine_objects.h"
#include "frame_decoder.h"
#include "frame_pacer.h"
#include "handler_gate.h"
#include "page_driver.h"

namespace SOUI {
namespace {

const UINT kFrameReadyMsg = WM_APP + 1;
const UINT kEngineEndedMsg = WM_APP + 2;
const UINT kRetireMsg = WM_APP + 3;
const UINT kFrameDecodedMsg = WM_APP + 4;
const UINT_PTR kFrameTimer = 1;
const UINT_PTR kAckTimer = 2;
// While a page animates, a frame is shown at most this often (about 30 a second): an engine that
// draws on its own draws up to 60, and each frame it sends costs an encode, a decode and a paint.
constexpr std::chrono::milliseconds kFrameInterval(33);
// While the control cannot be seen (its window hidden or minimised, or the control hidden), frames
// wait undecoded; this often the control looks whether it is seen again.
constexpr UINT kUnseenLookMs = 200;
const wchar_t kSinkClass[] = L"TalliskoBrowserFrameSink";

int Modifiers() {
  int m = 0;
  if (GetKeyState(VK_MENU) & 0x8000) m |= 1;
  if (GetKeyState(VK_CONTROL) & 0x8000) m |= 2;
  if (GetKeyState(VK_SHIFT) & 0x8000) m |= 8;
  return m;
}

}  // namespace

SCefBrowserBaseEx::SCefBrowserBaseEx() : m_gate(std::make_shared<engine::HandlerGate>()) {
  m_bFocusable = true;
  static ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = SinkProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kSinkClass;
    return RegisterClassW(&wc);
  }();
  (void)atom;
  m_sink = CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(m_sink, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_pacer = std::make_unique<engine::FramePacer>(kFrameInterval);
  m_driver = NewDriver();
}

SCefBrowserBaseEx::~SCefBrowserBaseEx() {
  SetClientHandler(nullptr);
  m_driver->Stop();
  m_driver.reset();
  StopRetiredDrivers();
  if (m_sink) DestroyWindow(m_sink);
}

std::shared_ptr<engine::PageDriver> SCefBrowserBaseEx::NewDriver() {
  HWND sink = m_sink;
  return std::make_shared<engine::PageDriver>(
      this, m_gate, [sink] { PostMessageW(sink, kFrameReadyMsg, 0, 0); },
      [sink] { PostMessageW(sink, kEngineEndedMsg, 0, 0); });
}

LRESULT CALLBACK SCefBrowserBaseEx::SinkProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<SCefBrowserBaseEx*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_TIMER) KillTimer(hwnd, wp);
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == kFrameReadyMsg || (msg == WM_TIMER && wp == kFrameTimer)) {
    self->OnFrameReady();
  } else if (msg == kFrameDecodedMsg) {
    self->OnFrameDecoded();
  } else if (msg == WM_TIMER && wp == kAckTimer) {
    self->SendFrameAck();
  } else if (msg == kEngineEndedMsg) {
    self->OnEngineEnded();
  } else if (msg == kRetireMsg) {
    self->StopRetiredDrivers();
  } else {
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  return 0;
}

// The engine renders at the window's scale of the moment it starts (its device scale is fixed for
// its life); later scales get frames of their own size from it, scaled by the engine.
void SCefBrowserBaseEx::EnsureStarted() {
  wchar_t factor[64];
  swprintf(factor, 64, L" --force-device-scale-factor=%g", (GetScale() > 0 ? GetScale() : 100) / 100.0);
  engine::EngineLaunch launch{build_settings::kBrowserEngine, build_settings::kBrowserEngineArgs + std::wstring(factor)};
  m_driver->Start(launch);
}

void SCefBrowserBaseEx::OnScaleChanged(int scale) {
  SWindow::OnScaleChanged(scale);
  // The window is laid out at the new scale after this; the next paint sizes the page from there.
  Invalidate();
}

// The first paint starts the engine: by then the window has its size and scale.
void SCefBrowserBaseEx::UpdateViewport() {
  CRect rc = GetWindowRect();
  const int scale = GetScale() > 0 ? GetScale() : 100;
  if (rc.Width() <= 0 || rc.Height() <= 0) return;
  m_driver->Resize(rc.Width() * 100 / scale, rc.Height() * 100 / scale, scale / 100.0);
  EnsureStarted();
}

void SCefBrowserBaseEx::SetClientHandler(ZTBrowserImpl* handler) {
  ZTBrowserImpl* earlier = m_gate->Set(handler);
  if (!earlier || earlier == handler) return;
  // The earlier handler's queries end with it. The engine thread may be cancelling one of them
  // at this moment (its document went): once it is idle, no cancel callback of theirs runs.
  m_driver->CancelQueriesOf(earlier);
  for (const auto& retired : m_retired) retired->CancelQueriesOf(earlier);
  m_gate->WaitIdle();
}

void SCefBrowserBaseEx::LoadUrl(const wchar_t* url) {
  if (m_driver->Ended()) {
    // The engine ended: a new one shows the page. The old driver is stopped from the message loop,
    // since this load may come from within one of its own callbacks.
    m_retired.push_back(std::move(m_driver));
    m_driver = NewDriver();
    PostMessageW(m_sink, kRetireMsg, 0, 0);
  }
  EnsureStarted();
  m_driver->Navigate(engine::Utf8(url ? url : L""));
}

bool SCefBrowserBaseEx::IsLoadSuppressed() {
  return GetFileAttributesW(build_settings::kBrowserEngine) == INVALID_FILE_ATTRIBUTES;
}

bool SCefBrowserBaseEx::ExecuteScriptIn(const scoped_refptr<CefFrame>& document, const wchar_t* script) {
  if (!document || document->GetDocumentId().empty()) return false;
  m_driver->EvaluateIn(document->GetDocumentId(), engine::Utf8(script ? script : L""));
  return true;
}

scoped_refptr<CefFrame> SCefBrowserBaseEx::GetMainDocument() const { return m_driver->MainDocument(); }

bool SCefBrowserBaseEx::IsEngineEnded() const { return m_driver->Ended(); }

void SCefBrowserBaseEx::OnEngineEnded() {
  if (!m_driver->Ended()) return;  // a notice of an engine replaced since
  m_frame = nullptr;
  Invalidate();
}

void SCefBrowserBaseEx::StopRetiredDrivers() {
  std::vector<std::shared_ptr<engine::PageDriver>> retired;
  retired.swap(m_retired);
  for (auto& driver : retired) driver->Stop();
}

void SCefBrowserBaseEx::ExecuteScript(const wchar_t* script) {
  m_driver->Evaluate(engine::Utf8(script ? script : L""));
}

void SCefBrowserBaseEx::SetResourceConfig(const wchar_t* first, const wchar_t* webResourcePath, const wchar_t* third) {
  m_resources[0] = first ? first : L"";
  m_resources[1] = webResourcePath ? webResourcePath : L"";
  m_resources[2] = third ? third : L"";
}

scoped_refptr<CefBrowser> SCefBrowserBaseEx::GetBrowser() const { return m_driver->Browser(); }

bool SCefBrowserBaseEx::IsEngineReady() const { return m_driver->Ready(); }

// A frame waits: it goes to the decoder unless one is there already (it is looked at again once
// that one is shown) or the control cannot be seen (it waits undecoded, and the engine sends no
// other until it is shown).
void SCefBrowserBaseEx::OnFrameReady() {
  if (m_decoding) return;
  const HWND host = GetHostHwnd();
  if (!host || !IsWindowVisible(host) || IsIconic(host) || !IsVisible(TRUE)) {
    m_driver->SetSeen(false);
    SetTimer(m_sink, kFrameTimer, kUnseenLookMs, nullptr);
    return;
  }
  m_driver->SetSeen(true);
  std::string jpeg;
  int session = 0;
  if (!m_driver->TakeFrame(&jpeg, &session)) return;
  if (!m_decoder) {
    HWND sink = m_sink;
    m_decoder = std::make_unique<engine::FrameDecoder>([sink] { PostMessageW(sink, kFrameDecodedMsg, 0, 0); });
  }
  m_decoding = true;
  m_decoder->Decode(std::move(jpeg), session);
}

// The decoded frame is shown: the window repaints the part that changed.
void SCefBrowserBaseEx::OnFrameDecoded() {
  engine::FrameDecoder::Result r;
  if (!m_decoder || !m_decoder->Take(&r)) return;
  m_decoding = false;
  if (m_driver->Ended()) return;  // a frame of an engine that ended is not shown
  if (r.bitmap) {
    ++m_framesDecoded;
    const CRect rc = GetWindowRect();
    const bool inPlace = m_frame && m_frame->Width() == r.bitmap->Width() && m_frame->Height() == r.bitmap->Height() &&
                         rc.Width() == r.bitmap->Width() && rc.Height() == r.bitmap->Height();
    m_frame = r.bitmap;
    if (!inPlace) {
      Invalidate();
    } else if (r.changed.right > r.changed.left) {
      CRect part(r.changed);
      part.OffsetRect(rc.left, rc.top);
      InvalidateRect(&part);
    }
  }
  if (r.session) {
    m_ackSession = r.session;
    const auto now = std::chrono::steady_clock::now();
    const auto at = m_pacer->AckTime(now);
    if (at <= now) {
      SendFrameAck();
    } else {
      SetTimer(m_sink, kAckTimer, static_cast<UINT>(std::chrono::ceil<std::chrono::milliseconds>(at - now).count()), nullptr);
    }
  }
  OnFrameReady();  // one that came meanwhile (of a size asked for before)
}

void SCefBrowserBaseEx::SendFrameAck() {
  if (!m_ackSession) return;
  m_driver->AckFrame(m_ackSession);
  m_ackSession = 0;
  m_pacer->Acked(std::chrono::steady_clock::now());
}

void SCefBrowserBaseEx::OnPaint(IRenderTarget* rt) {
  UpdateViewport();
  CRect rc = GetWindowRect();
  if (m_frame) {
    CRect src(0, 0, m_frame->Width(), m_frame->Height());
    rt->DrawBitmapEx(&rc, m_frame, &src);
  } else {
    rt->FillSolidRect(&rc, RGBA(255, 255, 255, 255));
  }
}

POINT SCefBrowserBaseEx::ToPage(LPARAM lp) const {
  CRect rc = GetWindowRect();
  const int scale = GetScale() > 0 ? GetScale() : 100;
  return {(GET_X_LPARAM(lp) - rc.left) * 100 / scale, (GET_Y_LPARAM(lp) - rc.top) * 100 / scale};
}

LRESULT SCefBrowserBaseEx::OnMouseMsg(UINT msg, WPARAM wp, LPARAM lp) {
  const POINT pt = ToPage(lp);
  const char* button = "none";
  const char* type = "mouseMoved";
  int clicks = 0;
  switch (msg) {
    case WM_LBUTTONDOWN: type = "mousePressed", button = "left", clicks = 1, m_buttons |= 1; break;
    case WM_LBUTTONDBLCLK: type = "mousePressed", button = "left", clicks = 2, m_buttons |= 1; break;
    case WM_LBUTTONUP: type = "mouseReleased", button = "left", clicks = 1, m_buttons &= ~1; break;
    case WM_RBUTTONDOWN: type = "mousePressed", button = "right", clicks = 1, m_buttons |= 2; break;
    case WM_RBUTTONUP: type = "mouseReleased", button = "right", clicks = 1, m_buttons &= ~2; break;
    case WM_MOUSEMOVE:
      if (wp & MK_LBUTTON) button = "left";
      break;
    default:
      SetMsgHandled(FALSE);
      return 0;
  }
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN) SetFocus();
  m_driver->Mouse(type, pt.x, pt.y, button, m_buttons, clicks, 0, Modifiers());
  return 0;
}

LRESULT SCefBrowserBaseEx::OnWheelMsg(UINT msg, WPARAM wp, LPARAM lp) {
  const POINT pt = ToPage(lp);
  const int delta = GET_WHEEL_DELTA_WPARAM(wp);
  m_driver->Mouse("mouseWheel", pt.x, pt.y, "none", m_buttons, 0, -delta * 100.0 / WHEEL_DELTA, Modifiers());
  return 0;
}

LRESULT SCefBrowserBaseEx::OnKeyMsg(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR) {
    if (wp < 0x20 && wp != L'\r') return 0;  // control characters arrive as key downs
    wchar_t ch[2] = {static_cast<wchar_t>(wp), 0};
    m_driver->Key("char", 0, engine::Utf8(ch), Modifiers());
    return 0;
  }
  m_driver->Key(msg == WM_KEYDOWN ? "rawKeyDown" : "keyUp", static_cast<int>(wp), {}, Modifiers());
  return 0;
}

void RegisterBrowserControl(SObjectFactoryMgr& mgr) { mgr.TplRegisterFactory<SBaseBrowserEx>(); }

}  // namespace SOUI
