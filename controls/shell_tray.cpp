// SShellTray: one icon in the notification area, its tooltip, animation and callbacks.
#include "controls/shell_tray.h"

#include <algorithm>
#include <cwchar>

#include "controls/enum_attribute.h"

namespace SOUI {
namespace {

// Keeps one NOTIFYICONDATAW as the full description of the tray icon and sends it to the shell
// whenever the icon or tip changes. Attributes read during loading only fill members;
// OnInitFinished then creates the message window, fills the structure and adds the icon. Until
// that point IsSetUp is false and the calls to the shell are skipped. Timer ticks, shell callbacks
// and the taskbar message reach the tray through the listener interface. Icon handles are owned
// here, so the structure must be moved off a handle when its list is replaced.
const wchar_t kLogoIcon[] = L"ICON_LOGO:16";

}  // namespace

// ---- SShellTrayMsgWnd

SShellTrayMsgWnd::SShellTrayMsgWnd(IShellTrayListener* listener)
    : m_pListener(listener), m_uTaskbarCreated(RegisterWindowMessageW(L"TaskbarCreated")) {}

HWND SShellTrayMsgWnd::Create() {
  return CreateNative(L"shell_nofity_msg_windows", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0, nullptr);
}

void SShellTrayMsgWnd::OnTimer(UINT_PTR id) {
  if (id == kAnimationTimer) m_pListener->OnAnimationTick();
}

LRESULT SShellTrayMsgWnd::OnTaskbarCreated(UINT, WPARAM, LPARAM) {
  m_pListener->OnTaskbarCreated();
  return 0;
}

LRESULT SShellTrayMsgWnd::OnCallback(UINT message, WPARAM wParam, LPARAM lParam) {
  // The shell sends its callbacks from its own thread, so one can arrive while this thread waits for
  // the shell inside Shell_NotifyIconW: in the middle of the tray's own work, even while the tray is
  // being destroyed. Such a callback is handled from the message loop instead.
  if (InSendMessageEx(nullptr) != ISMEX_NOSEND) {
    // Posting returns to the shell at once; the message comes back through the loop, where it no
    // longer counts as sent and reaches the listener.
    PostMessage(message, wParam, lParam);
    return 0;
  }
  m_pListener->OnTrayMessage(message, wParam, lParam);
  return 0;
}

// ---- SShellTray

SShellTray::SShellTray() {
  m_bFloat = true;
  m_evtSet.addEvent(EventTrayNotify::EventID, L"on_EventTrayNotify");
}

SShellTray::~SShellTray() {
  if (m_pMsgWnd) {
    // The shell knows the icon by window handle and id, so it is removed while that window still
    // exists. The icon handles go last, when no timer tick can use them.
    HideTrayIcon();
    m_pMsgWnd.reset();  // destroys the window and its timer
  }
  DestroyIcons();
  if (m_hLogo) DestroyIcon(m_hLogo);
}

HRESULT SShellTray::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name.CompareNoCase(L"icons") == 0) {
    return AfterAttribute(name, value, bLoading, SetIcons(value) == 0 ? S_OK : S_FALSE);
  }
  if (name.CompareNoCase(L"tip") == 0) {
    SetTip(value, bLoading);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  static const SIntAttribute<SShellTray> kInts[] = {{L"deficoidx", &SShellTray::m_iDefIcon},
                                                     {L"startframe", &SShellTray::m_iStartFrame},
                                                     {L"duration", &SShellTray::m_nDuration}};
  if (const auto* a = FindIntAttribute(name, kInts)) {
    if (!ParseInt(value, this->*a->field)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SWindow::SetAttribute(name, value, bLoading);
}

void SShellTray::OnInitFinished(pugi::xml_node node) {
  SWindow::OnInitFinished(node);
  m_pMsgWnd = std::make_unique<SShellTrayMsgWnd>(this);
  m_pMsgWnd->Create();
  // The cast turns a negative index into a huge number, so one comparison catches both ends: -1
  // and 5 in a list of 3 both become 0.
  if (static_cast<unsigned>(m_iDefIcon) >= m_icons.size()) m_iDefIcon = 0;
  HICON icon = GetIcon(m_iDefIcon);
  if (!icon) {
    SApplication* app = SApplication::getSingletonPtr();
    if (!m_hLogo && app) m_hLogo = app->LoadIcon(kLogoIcon);
    icon = m_hLogo;
  }
  PrepareNotifyData(m_pMsgWnd->m_hWnd, icon, m_strTip);
  Shell_NotifyIconW(NIM_ADD, &m_nid);
}

HICON SShellTray::GetIcon(int index) const {
  return index >= 0 && index < GetIconCount() ? m_icons[static_cast<size_t>(index)] : nullptr;
}

void SShellTray::DestroyIcons() {
  for (HICON icon : m_icons) DestroyIcon(icon);
  m_icons.clear();
}

int SShellTray::SetIcons(const SStringW& list) {
  SApplication* app = SApplication::getSingletonPtr();
  std::vector<HICON> loaded;
  for (const SStringW& piece : SplitString(list, L';')) {
    // Entries that fail to load are dropped, which moves later icons down: if the second of three
    // fails, the third gets index 1.
    if (HICON icon = app ? app->LoadIcon(piece) : nullptr) loaded.push_back(icon);
  }
  // The notification data must never hold an icon destroyed here: once set up, it takes the resting
  // icon of the new list (or the program's icon). The shell keeps showing its own copy of the old one.
  HICON old = m_nid.hIcon;
  DestroyIcons();
  m_icons = std::move(loaded);
  // The program's icon is not in the list and survives DestroyIcons, so data that already holds it
  // can stay as it is.
  if (IsSetUp() && old != m_hLogo) {
    HICON resting = GetIcon(m_iDefIcon);
    // The resting index may lie beyond a shorter new list; the first icon stands in, but
    // m_iDefIcon keeps its value.
    if (!resting && !m_icons.empty()) resting = m_icons.front();
    if (!resting) {
      if (!m_hLogo && app) m_hLogo = app->LoadIcon(kLogoIcon);
      resting = m_hLogo;
    }
    m_nid.hIcon = resting;
  }
  return m_icons.empty() ? 1 : 0;
}

void SShellTray::CopyTip() {
  // wcsncpy writes no terminator when the text fills the count, so the last element is set to zero
  // by hand.
  wcsncpy(m_nid.szTip, m_strTip.c_str(), ARRAYSIZE(m_nid.szTip) - 1);
  m_nid.szTip[ARRAYSIZE(m_nid.szTip) - 1] = 0;
}

void SShellTray::SetTip(const SStringW& text, BOOL bLoading) {
  m_strTip = GETSTRING(text);
  // While loading, storing the text is enough: OnInitFinished passes it to PrepareNotifyData.
  if (bLoading) return;
  // The structure is reused for each call, so NIF_INFO is cleared to keep a tip change from also
  // raising a balloon.
  m_nid.uFlags = (m_nid.uFlags | NIF_TIP) & ~NIF_INFO;
  CopyTip();
  if (IsSetUp()) Shell_NotifyIconW(NIM_MODIFY, &m_nid);
}

void SShellTray::ShowIcon(HICON icon) {
  m_nid.uFlags = (m_nid.uFlags | NIF_ICON) & ~NIF_INFO;
  m_nid.hIcon = icon;
  if (IsSetUp()) Shell_NotifyIconW(NIM_MODIFY, &m_nid);
}

void SShellTray::SetIconIndex(int index) {
  if (!GetIcon(index)) return;
  m_iDefIcon = index;
  // During an animation only the resting index changes; StopIconAnimation shows the new icon
  // later.
  if (!m_bAnimating) ShowIcon(m_icons[static_cast<size_t>(index)]);
}

void SShellTray::StartIconAnimation() {
  // With the default start frame 1 at least five icons are needed: index 0 stays out of the cycle
  // and 1 to 4 are its frames.
  if (!m_pMsgWnd || m_iStartFrame < 0 || GetIconCount() < m_iStartFrame + 4) return;
  m_iAniPos = m_iStartFrame;
  m_nid.uFlags = (m_nid.uFlags | NIF_ICON) & ~NIF_INFO;
  // A duration of zero or less becomes 1 before the cast, as a negative number would turn into a
  // very long interval.
  m_pMsgWnd->SetTimer(SShellTrayMsgWnd::kAnimationTimer, static_cast<UINT>(std::max(m_nDuration, 1)));
  m_bAnimating = true;
}

void SShellTray::StopIconAnimation() {
  m_iAniPos = 0;
  if (m_pMsgWnd && m_bAnimating) {
    m_bAnimating = false;
    m_pMsgWnd->KillTimer(SShellTrayMsgWnd::kAnimationTimer);
  }
  // Runs even when nothing was animating. Without an icon at the resting index the shell keeps
  // what it shows.
  if (HICON resting = GetIcon(m_iDefIcon)) ShowIcon(resting);
}

void SShellTray::ShowTrayIcon() {
  if (IsSetUp()) Shell_NotifyIconW(NIM_ADD, &m_nid);
}

void SShellTray::HideTrayIcon() {
  if (IsSetUp()) Shell_NotifyIconW(NIM_DELETE, &m_nid);
}

void SShellTray::PrepareNotifyData(HWND window, HICON icon, const SStringW& tip) {
  // Starts from zeroes so that no flag or text of an earlier use remains. Setting cbSize next is
  // what makes IsSetUp true.
  m_nid = NOTIFYICONDATAW{};
  m_nid.cbSize = sizeof(NOTIFYICONDATAW);
  m_nid.hWnd = window;
  m_nid.uID = kIconId;
  m_nid.uCallbackMessage = SShellTrayMsgWnd::kCallbackMessage;
  m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_nid.hIcon = icon;
  m_strTip = tip;
  CopyTip();
}

void SShellTray::OnAnimationTick() {
  // m_iAniPos holds the next frame and may be one past the end. With five icons and start frame 1
  // the ticks show 1, 2, 3, 4, then 5 is out of range and the cycle returns to 1.
  int frame = m_iAniPos < GetIconCount() ? m_iAniPos : m_iStartFrame;
  if (!GetIcon(frame)) {  // the icons were replaced by fewer than the animation needs
    StopIconAnimation();
    return;
  }
  m_iAniPos = frame + 1;
  m_nid.hIcon = m_icons[static_cast<size_t>(frame)];
  if (IsSetUp()) Shell_NotifyIconW(NIM_MODIFY, &m_nid);
}

void SShellTray::OnTrayMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  EventTrayNotify evt(this, message, wParam, lParam);
  FireEvent(&evt);
}

// A newly created taskbar has no icons, so the kept data is added again as it stands, with the
// current icon and tip.
void SShellTray::OnTaskbarCreated() { ShowTrayIcon(); }

}  // namespace SOUI
