// ZentariMessageBoxDialog: the framework's own modal message box over the kit's message-box
// template ("LAYOUT:xml_messagebox" in this program): title, text, an optional icon that fades in
// while the card drops into place, one to three buttons from the type word or from given texts, an
// optional check box whose state is packed into the result, a customer-service button and a close
// button (id 8). It scales itself with SDpiHandler2 and centres over its owner.
//
// Type word: bits 0-3 the button set (0 OK, 1 OK Cancel, 2 Abort Retry Ignore, 3 Yes No Cancel,
// 4 Yes No, 5 Retry Cancel, 7 the given texts; other values: OK); bits 4-7 the icon (0x10 error,
// 0x30 warning, 0x40 information); bit 16 hides the customer-service button; bits 24-27 equal to 0xE
// show the check box, and a ticked box adds 0xE000000 to the result.
//
// Boxes nest: the innermost open one is s_current. Any open box ends on its own buttons: one ended
// while later boxes are open above it leaves the screen and answers at once, and its modal run
// returns when theirs have. Each box, when it goes, posts the host notification
// MESSAGE_BOX_NOTIFY_CLOSED to the host's own handlers. UI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/dpi/dpi_handler2.h"
#include "kit/msgbox.h"

// Host notifications of the message box: the close goes to the host's own handlers (notify kind
// kNotifyKindHost of framework/host_messages.h), the customer-service request to the component of
// kind 59.
constexpr UINT MESSAGE_BOX_NOTIFY_CLOSED = 0x4007;
constexpr UINT NOTIFY_CUSTOMER_SERVICE = 0x4029;
constexpr UINT kNotifyKindCustomerService = 59;

// The check-box field of the type word and the bit it adds to the result.
constexpr UINT kMessageBoxCheckField = 0x0F000000;
constexpr UINT kMessageBoxCheckShown = 0x0E000000;
constexpr UINT kMessageBoxCustomButtons = 7;
constexpr UINT kMessageBoxHideCustomerService = 0x00010000;

class ZentariMessageBoxDialog : public SOUI::SMessageBoxImpl,
                                public SOUI::SDpiHandler2<ZentariMessageBoxDialog> {
 public:
  ZentariMessageBoxDialog();
  ~ZentariMessageBoxDialog() override;

  // Shows the box modally (owner brought forward first) and returns the id of the button that
  // closed it (1-7, 8 for the close button), with 0xE000000 added when the check box is shown and
  // ticked. An empty check text takes the named string "messagebox_check_text"; button texts are
  // used with type 7. Button style: 1 puts the second button first, 2 gives the buttons the green
  // and grey classes.
  int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                 const wchar_t* checkText, const std::vector<std::wstring>* buttonTexts, int buttonStyle);
  // Called once with the result when the box ends on a button, the close button or Esc, at once,
  // even while boxes opened later are open above this one (MessageBox returns only after them).
  void SetAnswerHandler(std::function<void(int)> onAnswer) { m_onAnswer = std::move(onAnswer); }
  // Ends the box with the result: it leaves the screen at once and its answer handler is called.
  void EndDialog(INT_PTR result) override;
  // A box on the stack without button texts or style.
  static int Show(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                  const wchar_t* checkText);
  // The innermost open box's window, or null.
  static HWND GetCurrentWindow();
  static ZentariMessageBoxDialog* Current() { return s_current; }
  // Replaces the message text of an open box.
  void SetMessageText(const wchar_t* text);

  // The box's scale is the tree's (SDpiHandler2 asks for it).
  using SOUI::SHostWnd::GetScale;

  BEGIN_MSG_MAP_EX(ZentariMessageBoxDialog)
    if (uMsg == WM_INITDIALOG) OnInitDialog();
    if (SOUI::SDpiHandler2<ZentariMessageBoxDialog>::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) {
      return TRUE;
    }
    if (uMsg == WM_INITDIALOG) {
      lResult = 0;
      return TRUE;
    }
    CHAIN_MSG_MAP(SOUI::SMessageBoxImpl)
  END_MSG_MAP()

 protected:
  BOOL _HandleEvent(SOUI::EventArgs* evt) override { return OnCommand(evt); }

 private:
  static ZentariMessageBoxDialog* s_current;

  // Builds the windows from the template and fits the box to what it shows.
  void OnInitDialog();
  // Sets up the buttons of the set on their page; the number of buttons.
  int SetUpButtons();
  void ApplyButtonStyle(SOUI::SWindow* page);
  // Title and text under the icon; the height they add.
  int PlaceTexts(bool iconShown);
  void StartShowAnimations(int drop);
  BOOL OnIconAnimationStart(SOUI::EventArgs* evt);
  BOOL OnIconAnimationStop(SOUI::EventArgs* evt);
  BOOL OnCommand(SOUI::EventArgs* evt);
  BOOL OnBtnCustomServiceClicked(SOUI::EventArgs* evt);
  bool CheckShown() const { return (m_type & kMessageBoxCheckField) == kMessageBoxCheckShown; }

  ZentariMessageBoxDialog* m_previous;
  std::wstring m_text;
  std::wstring m_caption;
  UINT m_type = 0;
  int m_checkState = 0;
  int m_buttonStyle = 0;
  std::wstring m_checkText;
  std::vector<SOUI::SStringW> m_buttonTexts;
  std::function<void(int)> m_onAnswer;
};
