// FrameworkHostWnd: window, layout, component and text operations for framework windows,
// activation of the main window and calls into other windows' threads.
#include <cstdarg>
#include <cwchar>

#include "framework_host/framework_host_wnd.h"
#include "framework_host/text_measure.h"
#include "win/bring_forward.h"

using namespace SOUI;

namespace {

// Capacity in characters with the terminator, so at most 259 characters of position text get
// through.
constexpr int kPosTextSize = 260;
constexpr int kMainWindowKind = 1;

}  // namespace

// Formats printf-style arguments into a fixed buffer and hands the result to the window as its
// "pos" attribute. Text beyond 259 characters is cut, not reported.
HRESULT FrameworkHostWnd::SetWindowPosText(SWindow* window, const wchar_t* format, ...) {
  if (!window || !format) return E_INVALIDARG;
  wchar_t text[kPosTextSize] = {};
  va_list args;
  va_start(args, format);
  _vsnwprintf(text, kPosTextSize - 1, format, args);
  va_end(args);
  // _vsnwprintf writes no terminator when the output reaches the given count, so the last slot is
  // closed by hand.
  text[kPosTextSize - 1] = L'\0';
  return window->SetAttribute(L"pos", text, FALSE);
}

// The rectangle is relative to the parent: with the parent at (100, 50), a left-top of (10, 10)
// becomes (110, 60). A copy is shifted, so the caller's rectangle stays as it was. A window
// without a parent is refused.
int FrameworkHostWnd::MoveWindowInParent(SWindow* window, const RECT* rect) {
  SWindow* parent = window ? window->GetParent() : nullptr;
  if (!parent || !rect) return E_INVALIDARG;
  const CRect origin = parent->GetWindowRect();
  RECT moved = *rect;
  OffsetRect(&moved, origin.left, origin.top);
  window->Move(&moved);
  return 0;
}

HRESULT FrameworkHostWnd::CheckZTWindow(SWindow* window) {
  return window && window->IsClass(L"SZTWindow") ? S_OK : E_INVALIDARG;
}

SWindow* FrameworkHostWnd::CreateChildrenFromResource(const wchar_t* layoutName, SWindow* parent, bool skipWindow) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!layoutName || !*layoutName || !parent || !app) return nullptr;
  pugi::xml_document doc;
  if (!app->LoadXmlDocment(doc, layoutName)) return nullptr;
  pugi::xml_node node = doc.child("SOUI");
  if (!node) return nullptr;
  node = node.child("root");
  // With skipWindow the root element itself is the node whose children are created; otherwise it
  // is the first "window" element below root.
  if (!skipWindow && node) node = node.child("window");
  if (!node) return nullptr;
  // The former last child marks where the new ones begin: the first new window is its next
  // sibling, or the parent's first child if there was none before. An unchanged last child means
  // nothing was added and counts as failure.
  SWindow* last = parent->GetWindow(GSW_LASTCHILD);
  if (!parent->CreateChildren(node) || parent->GetWindow(GSW_LASTCHILD) == last) return nullptr;
  return last ? last->GetWindow(GSW_NEXTSIBLING) : parent->GetWindow(GSW_FIRSTCHILD);
}

void FrameworkHostWnd::RelayoutRootWindow(SWND source, bool resizable) {
  SWindow* root = GetRoot();
  root->RequestRelayout(source ? source : root->GetSwnd(), resizable);
  root->UpdateLayout();
}

// Kind 1 is this window itself and is never looked up among the components; its argument is
// ignored. For other kinds a missing component and a failing Show give the same E_NOINTERFACE.
HRESULT FrameworkHostWnd::ShowComponent(int kind, LPARAM argument) {
  if (kind == kMainWindowKind) {
    ShowWindow(SW_SHOWNORMAL);
    return S_OK;
  }
  IZentariUIComponent* component = components_.FindKind(kind);
  if (!component || FAILED(component->Show(argument))) return E_NOINTERFACE;
  return S_OK;
}

// For the main window the flag chooses between closing and hiding. Both are only requested here,
// so S_OK does not mean that the window is already gone.
HRESULT FrameworkHostWnd::CloseComponent(int kind, bool flag) {
  if (kind == kMainWindowKind) {
    if (flag) {
      PostMessage(WM_CLOSE);
    } else {
      ShowWindowAsync(m_hWnd, SW_HIDE);
    }
    return S_OK;
  }
  IZentariUIComponent* component = components_.FindKind(kind);
  if (!component || FAILED(component->Close(flag))) return E_NOINTERFACE;
  return S_OK;
}

void FrameworkHostWnd::AddComponent(IZentariUIComponent* component, HMODULE module, const SStringW& rectText) {
  components_.Add(component, module, rectText);
}

bool FrameworkHostWnd::LayoutComponents() {
  if (!components_.Layout(GetRoot()->GetWindowRect())) return false;
  GetRoot()->UpdateLayout();
  return true;
}

void FrameworkHostWnd::UnloadComponents() { components_.Unload(); }

// The components' own answers are dropped; the result is what SetBusy gives when the busy state is
// ended.
bool FrameworkHostWnd::BroadcastToComponents(UINT id, LPARAM parameter) {
  SetBusy(true);
  for (ComponentEntry& entry : components_.Entries()) entry.component->Notify(id, parameter);
  return SetBusy(false);
}

int FrameworkHostWnd::MeasureText(SWindow* window, const wchar_t* text, int* height) {
  if (!text) return -1;
  WindowTextMeasurer measurer(window);
  SIZE size{};
  if (!measurer.Measure(text, &size)) return -1;
  if (height) *height = size.cy;
  return size.cx;
}

// Shortens the text in place and returns its width, or -1 with the text untouched. FitText never
// returns more characters than it was given, so a buffer that holds the original also holds the
// result.
int FrameworkHostWnd::FitTextToWidth(SWindow* window, wchar_t* text, int maxWidth, const wchar_t* ellipsis, int mode) {
  if (!text) return -1;
  WindowTextMeasurer measurer(window);
  auto widthOf = [&](const std::wstring& s) {
    SIZE size{};
    return measurer.Measure(s.c_str(), &size) ? static_cast<int>(size.cx) : -1;
  };
  const int whole = widthOf(text);
  if (whole < 0) return -1;
  // A negative limit stands for the window's own width. The window cannot be null here, because
  // measuring would have failed above.
  if (maxWidth < 0) maxWidth = window->GetWindowRect().Width();
  if (maxWidth <= 0) return -1;
  if (whole <= maxWidth) return whole;
  std::wstring fitted;
  const int width = FitText(text, ellipsis ? ellipsis : L"...", maxWidth, mode, widthOf, &fitted);
  if (width < 0) return -1;
  wmemcpy(text, fitted.c_str(), fitted.size() + 1);
  return width;
}

BOOL FrameworkHostWnd::ActivateMainWindow() { return m_hWnd ? win::BringForward(m_hWnd) : FALSE; }

// Waits until the window has processed the message, so the call object has to live only until this
// returns.
LRESULT FrameworkHostWnd::SendBoundCall(HWND window, ISimpleBind* call) {
  return ::SendMessageW(window, UM_SEND_BOUND_CALL, reinterpret_cast<WPARAM>(call), 0);
}

// Returns before the window has seen the message, so the call object must outlive this function.
// On FALSE nothing was queued and no receiver will get the pointer.
BOOL FrameworkHostWnd::PostBoundCall(HWND window, ISimpleBind* call) {
  return ::PostMessageW(window, UM_POST_BOUND_CALL, reinterpret_cast<WPARAM>(call), 0);
}
