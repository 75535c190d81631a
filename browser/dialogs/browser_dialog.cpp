/*
 * Carries a web page from an address to a finished modal run. SetUrl runs the address's web
 * command and stores the address to load; WM_INITDIALOG then finds the controls, lists the window
 * for workers' scripts, applies the box and starts the load. UM_BROWSER_NAVIGATE loads the stored
 * address again, and WM_DESTROY undoes the listing and detaches the browser. A window made ahead
 * by Create is shown and hidden by DoModal, so it can be run more than once.
 */
#include "browser/dialogs/browser_dialog.h"

#include <utility>

#include "browser/browser_routines.h"
#include "browser/dialogs/live_dialogs.h"
#include "browser/dialogs/shared_user.h"
#include "browser/web_commands/box_geometry.h"
#include "framework/framework_host.h"
#include "win/work_area.h"

using namespace SOUI;

namespace {

const wchar_t kDefaultLayout[] = L"LAYOUT:xml_browser_dlg";
const wchar_t kFullScreenLayout[] = L"LAYOUT:xml_browser_fullscreen_dlg";
// A full-screen box's size.
constexpr int kFullScreenWidth = 1400, kFullScreenHeight = 808;

// The type counts only in a valid record. Both full-screen types share layout and size; they
// differ in the close button that ApplyBox shows.
bool IsFullScreen(const BrowserBoxParams& box) {
  return box.valid && (box.box_type == kBoxFullScreen || box.box_type == kBoxFullScreenClose);
}

}  // namespace

ZentariBrowserDialog::ZentariBrowserDialog()
    : SZTHostDialog(kDefaultLayout), m_manager(std::make_unique<WebCommandManager>(this)) {}

// The dialog owns `manager` from here and deletes it, so the caller keeps no second owner. With
// null, the address runs no command and no box is applied.
ZentariBrowserDialog::ZentariBrowserDialog(WebCommandManager* manager, const wchar_t* layout)
    : SZTHostDialog(layout ? layout : kDefaultLayout), m_manager(manager) {}

// The manager may hold this dialog as its owner, so it goes while the other members still exist. A
// handler that a caller still holds by shared_ptr outlives the list.
ZentariBrowserDialog::~ZentariBrowserDialog() {
  m_manager.reset();
  CZTCriticalSectionLock lock(m_handlerLock);
  m_handlers.clear();
}

void ZentariBrowserDialog::SetUrl(const wchar_t* url) {
  const std::wstring address = url ? url : L"";
  // The command sees the address without the statistics suffix, and it runs before the layout
  // choice below, which reads the box record.
  if (m_manager) m_manager->Execute(address);
  // Statistics of the game the user chose, as the maker's pages expect them.
  const std::wstring suffix = L"stat_game=" + std::to_wstring(ReadSharedUInt32(L"ChooseGameID")) + L"&stat_tool=0";
  // With game 7, "page" becomes "page?stat_game=7&stat_tool=0" and "page?a=1" becomes
  // "page?a=1&stat_game=7&stat_tool=0".
  m_url = address + (address.find(L'?') != std::wstring::npos ? L"&" : L"?") + suffix;
  if (m_manager && IsFullScreen(m_manager->GetBoxParams())) m_strLayout = kFullScreenLayout;
}

void ZentariBrowserDialog::SetTitle(const wchar_t* title) {
  m_title = title ? title : L"";
  // Before the controls are found the title is only stored; InitControls passes it in again once
  // the label exists.
  if (!m_titleText) return;
  m_titleText->SetWindowText(m_title.c_str());
  // The tip is cleared first, or a short title would keep the tip of a longer one before it.
  m_titleText->SetToolTipText(L"");
  m_titleText->SetAttribute(L"msgTransparent", L"1", FALSE);
  IZentariFramework* host = GetFramework();
  if (!host) return;
  int height = 0;
  const int width = host->MeasureText(m_titleText, m_title.c_str(), &height);
  if (width > m_titleText->GetWindowRect().Width()) {
    // Too long to show whole: the pointer reaches the title and its tip shows it all.
    m_titleText->SetToolTipText(m_title.c_str());
    m_titleText->SetAttribute(L"msgTransparent", L"0", FALSE);
  }
}

void ZentariBrowserDialog::Create(HWND owner) {
  m_preCreated = true;
  if (!owner) owner = ::GetActiveWindow();
  // The system sends WM_INITDIALOG only to its own dialog boxes, so it is sent by hand; the first
  // load thus starts here, ahead of DoModal.
  if (SHostWnd::Create(owner, WS_POPUP | WS_CLIPCHILDREN, WS_EX_LEFT, 0, 0, 0, 0)) SendMessage(WM_INITDIALOG, 0, 0);
}

INT_PTR ZentariBrowserDialog::DoModal(HWND owner) {
  // After a failed Create there is no window, and the run makes one the ordinary way. `owner`
  // matters only on this path: a window made ahead keeps the owner Create gave it.
  if (!m_preCreated || !m_hWnd) return SZTHostDialog::DoModal(owner);
  // The window exists already: it is shown for a run of its own and hidden, not destroyed, after.
  return RunOnStack([this]() -> INT_PTR {
    // Keeps the dialog alive through the run, even if a handler in the loop drops the last other
    // reference.
    SAutoRefPtr<ZentariBrowserDialog> hold(this);
    // State of an earlier run is reset. The budget allows three automatic reloads after the first
    // load, and kNoResult lets the quit test below see that no result was set.
    m_reloadBudget = 3;
    m_commandTexts.clear();
    m_nRetCode = kNoResult;
    SMessageLoop loop(true);
    m_pModalLoop = &loop;
    HWND parent = ::GetParent(m_hWnd);
    // Only a parent disabled by this run is enabled again afterwards; one that an outer modal
    // dialog had disabled stays disabled.
    const bool disabled = parent && parent != ::GetDesktopWindow() && ::IsWindowEnabled(parent);
    if (disabled) ::EnableWindow(parent, FALSE);
    CenterWindow(parent);
    const HWND before = ::SetActiveWindow(m_hWnd);
    ShowWindow((::GetWindowLongW(m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) ? SW_SHOWNOACTIVATE : SW_SHOWNORMAL);
    const int code = loop.Run();
    // A quit from outside ends the run without a result: it is handed on to the loop around.
    if (m_nRetCode == kNoResult && loop.EndedByQuitMessage()) ::PostQuitMessage(code);
    m_pModalLoop = nullptr;
    ShowWindow(SW_HIDE);
    if (disabled) ::EnableWindow(parent, TRUE);
    if (before) ::SetActiveWindow(before);
    PostMessage(UM_BROWSER_NAVIGATE, 0, 0);  // the next run loads the page afresh
    return m_nRetCode;
  });
}

SMessageLoop* ZentariBrowserDialog::GetMsgLoop() {
  // Outside its modal run a window made ahead has no loop of its own, so the loop of the window's
  // thread is looked up; null without an application object.
  if (m_preCreated && !m_pModalLoop) {
    SApplication* app = SApplication::getSingletonPtr();
    return app ? app->GetMsgLoop(::GetWindowThreadProcessId(m_hWnd, nullptr)) : nullptr;
  }
  return SZTHostDialog::GetMsgLoop();
}

void ZentariBrowserDialog::Close() { PostMessage(WM_CLOSE, 0, 0); }

void ZentariBrowserDialog::LoadUrl(const wchar_t* url) { BrowserLoadUrl(m_browser, url); }

void ZentariBrowserDialog::ApplyBoxJson(const std::string& json) {
  if (m_manager) m_manager->ParseBoxJson(json);
}

// `out` is untouched when the id is unknown. One text is kept for an id, the latest, and a run of
// a window made ahead starts with none.
bool ZentariBrowserDialog::GetCommandText(int id, std::wstring& out) const {
  auto it = m_commandTexts.find(id);
  if (it == m_commandTexts.end()) return false;
  out = it->second;
  return true;
}

// False does not mean ignored: initialisation, key and destroy messages take their step here and
// still go on down the message map.
bool ZentariBrowserDialog::OwnStep(UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (msg) {
    case WM_INITDIALOG:
      InitControls();
      result = 1;
      return false;  // the kit and the scale handler see it too
    case WM_KEYDOWN:
      // Only a full-screen box sets m_escapeCloses, in ApplyBox.
      if (m_escapeCloses && LOWORD(wParam) == VK_ESCAPE) EndDialog(IDCANCEL);
      result = 0;
      return false;
    case WM_DESTROY:
      // No callback reaches the dialog from here on; its queries are cancelled and workers' page
      // scripts still queued are dropped.
      UnlistLiveDialog(std::exchange(m_liveSerial, 0));
      if (m_browser) m_browser->SetClientHandler(nullptr);
      result = 0;
      return false;
    case UM_BROWSER_NAVIGATE:
      LoadUrl(m_url.empty() ? L"about:blank" : m_url.c_str());
      result = 0;
      return true;
    case UM_BROWSER_RUN_SCRIPT:
      if (wParam) {
        // Ownership is taken before the browser is tested, so the string is freed even when no
        // script can run.
        std::unique_ptr<std::wstring> script(reinterpret_cast<std::wstring*>(wParam));
        if (m_browser) m_browser->ExecuteScript(script->c_str());
      }
      result = 0;
      return true;
    default:
      return false;
  }
}

void ZentariBrowserDialog::InitControls() {
  m_titleText = FindChildByName2<SStatic>(L"browser_dlg_title");
  m_webPage = FindChildByName(L"browser_dlg_web_page");
  m_loading = m_webPage ? m_webPage->FindChildByName2<SAnimateImgWnd>(L"browser_dlg_loading") : nullptr;
  m_loadingText = FindChildByName(L"text_loading");
  m_failedView = FindChildByName(L"browser_dlg_web_page_failed");
  m_resetButton = FindChildByName2<SButton>(L"reset_load_btn");
  m_browser = m_webPage ? m_webPage->FindChildByName2<SBaseBrowserEx>(L"browser_dlg_browser") : nullptr;
  AttachToBrowser(m_browser);
  // A repeated WM_INITDIALOG leaves a single listing; the first time the serial is 0 and nothing
  // is removed.
  UnlistLiveDialog(m_liveSerial);
  // The callback runs with the list's lock held, so it must not call the list's functions: their
  // mutex is not recursive. An empty origin matches no script.
  m_liveSerial = ListLiveDialog(m_hWnd, [this] {
    const scoped_refptr<CefFrame> page = m_browser ? m_browser->GetMainDocument() : nullptr;
    return page ? page->GetOrigin() : std::wstring();
  });
  if (m_resetButton) {
    m_resetButton->SubscribeEvent(EventCmd::EventID, [this](EventArgs* evt) { return OnResetLoad(evt); });
  }
  if (!m_title.empty()) SetTitle(m_title.c_str());
  // Applied after the stored title, so a title in the box record of an ordinary box wins.
  ApplyBox();
  if (!m_url.empty()) LoadUrl(m_url.c_str());
}

// The size and place the page's box record asks for, kept on the screen.
void ZentariBrowserDialog::ApplyBox() {
  if (!m_manager) return;
  const BrowserBoxParams box = m_manager->GetBoxParams();
  if (!box.valid) return;
  if (IsFullScreen(box)) {
    m_escapeCloses = true;
    RECT main{};
    if (IZentariFramework* host = GetFramework()) {
      if (HWND mainWindow = host->GetMainWindow(nullptr)) ::GetWindowRect(mainWindow, &main);
    }
    // A main window from (100, 100) to (1700, 1000) has its centre at (900, 550), which gives a
    // box from (200, 146) to (1600, 954) before fitting. Without a main window the centre is (0,
    // 0).
    const int cx = (main.left + main.right) / 2, cy = (main.top + main.bottom) / 2;
    RECT r{cx - kFullScreenWidth / 2, cy - kFullScreenHeight / 2, cx - kFullScreenWidth / 2 + kFullScreenWidth,
           cy - kFullScreenHeight / 2 + kFullScreenHeight};
    r = win::FittedInside(r, WorkAreaNear(m_hWnd));
    SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
    if (box.box_type == kBoxFullScreenClose) {
      if (SWindow* close = FindChildByName2<SButton>(L"btn_fullscreen_close")) close->SetVisible(TRUE, TRUE);
    }
    return;
  }
  if (!box.title.empty()) SetTitle(box.title.c_str());
  // A zero in either side keeps the size the window has. Otherwise only the fitted size is used
  // here, and CenterWindow chooses the place.
  if (box.width != 0 && box.height != 0) {
    RECT r{0, 0, box.width + kBoxFrame, box.height + kBoxFrame};
    r = win::FittedInside(r, WorkAreaNear(m_hWnd));
    SetWindowPos(nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    CenterWindow();
  }
}

BOOL ZentariBrowserDialog::OnCommand(EventArgs* evt) {
  if (evt->GetID() == EventCmd::EventID && evt->sender &&
      (evt->nameFrom == L"btn_close" || evt->nameFrom == L"btn_fullscreen_close")) {
    evt->bubbleUp = false;
    // Posted, so the click's handling finishes before the window closes.
    PostMessage(WM_CLOSE, 0, 0);
    return TRUE;
  }
  return SZTHostDialog::_HandleEvent(evt);
}
