// SShellTray ("shellnotifyicon"): an invisible window that owns one icon in the notification area.
// It adds the icon once its layout has been read and removes it when it goes; it shows one of its
// icons, or cycles through them on a timer, keeps a tooltip, adds the icon again when the taskbar is
// created anew (Explorer restarted), and fires EventTrayNotify for mouse and key activity on the
// icon. A hidden window of its own, SShellTrayMsgWnd, receives the shell's callbacks and the timer.
//
// Attributes: "icons" (icon references "NAME" or "NAME:size" separated by ";"), "tip" (text or a
// named string), "deficoidx" (the resting icon), "startframe" (first frame of the animation, 1 unless
// told) and "duration" (milliseconds per frame, 200 unless told).
#pragma once

#include <windows.h>
// (shellapi.h needs windows.h before it)
#include <shellapi.h>

#include <memory>
#include <vector>

#include "controls/tray_notify_event.h"
#include "kit/kit.h"

namespace SOUI {

// How the message window reaches its tray window.
class IShellTrayListener {
 public:
  virtual ~IShellTrayListener() = default;
  virtual void OnAnimationTick() = 0;
  virtual void OnTrayMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void OnTaskbarCreated() = 0;
};

// The tray window's hidden window: the shell's callback message, the animation timer and the
// "TaskbarCreated" message that the shell sends to every top-level window when the taskbar is
// created. It is a top-level window that is never shown, so that message reaches it (a message-only
// window receives no broadcast).
class SShellTrayMsgWnd : public SNativeWnd {
 public:
  static constexpr UINT kCallbackMessage = WM_USER + 1111;  // 2135
  static constexpr UINT_PTR kAnimationTimer = 8;

  explicit SShellTrayMsgWnd(IShellTrayListener* listener);
  // Creates the window "shell_nofity_msg_windows"; null on failure.
  HWND Create();
  UINT GetTaskbarCreatedMessage() const { return m_uTaskbarCreated; }

  BEGIN_MSG_MAP_EX(SShellTrayMsgWnd)
    MSG_WM_TIMER(OnTimer)
    MESSAGE_HANDLER_EX(m_uTaskbarCreated, OnTaskbarCreated)
    MESSAGE_HANDLER_EX(kCallbackMessage, OnCallback)
  END_MSG_MAP()

 private:
  void OnTimer(UINT_PTR id);
  LRESULT OnTaskbarCreated(UINT, WPARAM, LPARAM);
  LRESULT OnCallback(UINT message, WPARAM wParam, LPARAM lParam);

  IShellTrayListener* m_pListener;
  UINT m_uTaskbarCreated;
};

class SShellTray : public SWindow, public IShellTrayListener {
  SOUI_CLASS_NAME(SWindow, L"shellnotifyicon")
 public:
  static constexpr UINT kIconId = 100;

  SShellTray();
  ~SShellTray() override;
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  // Creates the message window and adds the icon: the resting one (the first when the resting index
  // is outside the list), or the program's "ICON_LOGO" at 16 pixels when there is none.
  void OnInitFinished(pugi::xml_node node) override;

  // Replaces the icons by those of the list that load; returns 1 when none did, else 0. The icon
  // shown in the notification area stays until the next change.
  int SetIcons(const SStringW& list);
  // Sets the tip (a named string is replaced by its text); after loading it is shown at once. A tip
  // longer than the tooltip's 127 characters is cut there.
  void SetTip(const SStringW& text, BOOL bLoading);
  // Shows the icon at that index and makes it the resting one (shown after an animation); an index
  // outside the list is ignored.
  void SetIconIndex(int index);
  // Cycles through the icons from the first animation frame to the last, one per frame duration;
  // only when the frames from the first one are at least four.
  void StartIconAnimation();
  // Stops cycling and shows the resting icon.
  void StopIconAnimation();
  // Adds the icon again (only once it was set up), or removes it.
  void ShowTrayIcon();
  void HideTrayIcon();
  void PrepareNotifyData(HWND window, HICON icon, const SStringW& tip);

  const NOTIFYICONDATAW& GetNotifyData() const { return m_nid; }
  SShellTrayMsgWnd* GetMsgWnd() const { return m_pMsgWnd.get(); }
  int GetIconCount() const { return static_cast<int>(m_icons.size()); }
  HICON GetIcon(int index) const;
  int GetRestingIndex() const { return m_iDefIcon; }
  int GetStartFrame() const { return m_iStartFrame; }
  int GetFrameDuration() const { return m_nDuration; }
  bool IsAnimating() const { return m_bAnimating; }
  const SStringW& GetTip() const { return m_strTip; }

  // ---- IShellTrayListener
  void OnAnimationTick() override;
  void OnTrayMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnTaskbarCreated() override;

 private:
  bool IsSetUp() const { return m_nid.cbSize == sizeof(NOTIFYICONDATAW); }
  // Shows an icon (NIF_ICON, no balloon) and tells the shell.
  void ShowIcon(HICON icon);
  void CopyTip();
  void DestroyIcons();

  std::vector<HICON> m_icons;  // owned
  HICON m_hLogo = nullptr;     // the program's icon, shown without icons of our own (owned)
  SStringW m_strTip;
  NOTIFYICONDATAW m_nid{};
  std::unique_ptr<SShellTrayMsgWnd> m_pMsgWnd;
  int m_iDefIcon = 0;
  int m_iAniPos = 0;
  int m_iStartFrame = 1;
  int m_nDuration = 200;
  bool m_bAnimating = false;
};

}  // namespace SOUI
