// ZentariMessageBoxDialog: nesting, the modal run, the result and the customer-service button.
#include "controls/message_box/zentari_message_box.h"

#include <utility>

#include "analytics/properties_callback.h"
#include "framework/framework_host.h"
#include "framework/host_messages.h"
#include "kit/values.h"
#include "win/bring_forward.h"

using namespace SOUI;

namespace {

// "系统弹窗" in the GBK code page with its terminator: where the customer-service request came from.
constexpr unsigned char kCustomServiceFrom[] = {0xCF, 0xB5, 0xCD, 0xB3, 0xB5, 0xAF, 0xB4, 0xB0, 0x00};

std::string Utf8(const SStringW& text) { return XmlA(text).c_str(); }

}  // namespace

// Head of a chain that runs through m_previous from the innermost box outwards; null while no box
// exists.
ZentariMessageBoxDialog* ZentariMessageBoxDialog::s_current = nullptr;

// The initialiser reads s_current before the body replaces it, so the outer box is kept as
// m_previous. A box joins the chain when constructed, before it has been shown.
ZentariMessageBoxDialog::ZentariMessageBoxDialog() : m_previous(s_current) { s_current = this; }

ZentariMessageBoxDialog::~ZentariMessageBoxDialog() {
  // Boxes close innermost first; one that goes out of turn is taken out of the chain.
  if (s_current == this) {
    s_current = m_previous;
  } else {
    // With A, B and C created in that order, destroying B first stops at C, whose m_previous is B,
    // and points it at A; s_current stays C. Without this C would keep a pointer to a destroyed
    // box.
    for (ZentariMessageBoxDialog* box = s_current; box; box = box->m_previous) {
      if (box->m_previous == this) {
        box->m_previous = m_previous;
        break;
      }
    }
  }
  if (IZentariFramework* host = GetFramework()) host->PostNotify(kNotifyKindHost, MESSAGE_BOX_NOTIFY_CLOSED, 0, nullptr);
}

// The base call receives only owner, text, caption and type. The check box state, check text,
// button texts and button style reach the box through members, so they must be stored before the
// modal run starts.
int ZentariMessageBoxDialog::MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type,
                                        int checkState, const wchar_t* checkText,
                                        const std::vector<std::wstring>* buttonTexts, int buttonStyle) {
  if (owner) win::BringForward(owner);
  m_text = text ? text : L"";
  m_caption = caption ? caption : L"";
  m_type = type;
  m_checkState = checkState;
  m_checkText = checkText && *checkText ? std::wstring(checkText)
                                        : std::wstring(GETSTRING(L"@string/messagebox_check_text").c_str());
  // Cleared even when no texts are given, so that a second call on the same object does not show
  // the buttons of the first.
  m_buttonTexts.clear();
  if (buttonTexts) {
    for (const std::wstring& t : *buttonTexts) m_buttonTexts.emplace_back(t.c_str());
  }
  m_buttonStyle = buttonStyle;
  return static_cast<int>(SMessageBoxImpl::MessageBox(owner, m_text.c_str(), m_caption.c_str(), type));
}

int ZentariMessageBoxDialog::Show(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                                  const wchar_t* checkText) {
  ZentariMessageBoxDialog box;
  return box.MessageBox(owner, text, caption, type, checkState, checkText, nullptr, 0);
}

HWND ZentariMessageBoxDialog::GetCurrentWindow() { return s_current ? s_current->m_hWnd : nullptr; }

void ZentariMessageBoxDialog::SetMessageText(const wchar_t* text) {
  m_text = text ? text : L"";
  SWindow* msgtext = FindChildByName(L"msgtext");
  // The new text is already in m_text at this point, so it is kept even when there is no such
  // child to show it.
  if (!msgtext) return;
  msgtext->SetAttribute(L"pos", L"20,[8,-20,@-1", FALSE);
  msgtext->SetWindowText(m_text.c_str());
  if (SWindow* parent = msgtext->GetParent()) {
    parent->RequestRelayout();
    parent->UpdateLayout();
  }
}

void ZentariMessageBoxDialog::EndDialog(INT_PTR result) {
  // Only the first result counts: a box outside a modal run, or one that already has a result,
  // ignores the call, so the answer handler cannot run twice for one run.
  if (!m_pModalLoop || m_nRetCode != kNoResult) return;
  // Compared before the base call, while the loops are still as they were when the end was
  // requested.
  const bool loopAbove = SMessageLoop::GetCurrent() != m_pModalLoop;
  SMessageBoxImpl::EndDialog(result);
  // Under another modal run (a box opened later) this one's run ends only after that one: the box
  // leaves the screen now.
  if (loopAbove && m_hWnd) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  // The member is emptied before the handler is called, so a handler that ends the box again or
  // sets a new handler does not disturb the one running. It comes last, when the result is set and
  // the box hidden.
  if (m_onAnswer) std::exchange(m_onAnswer, nullptr)(static_cast<int>(result));
}

BOOL ZentariMessageBoxDialog::OnCommand(EventArgs* evt) {
  if (evt->GetID() == EventCmd::EventID && evt->sender && evt->idFrom >= IDOK && evt->idFrom <= IDCLOSE) {
    evt->bubbleUp = false;
    int result = evt->idFrom;
    SWindow* check = FindChildByName(L"check");
    // Yes (6) with the box ticked gives 0xE000006. The type word must ask for the check box as
    // well; a ticked child alone adds nothing.
    if (CheckShown() && check && check->IsChecked()) result |= static_cast<int>(kMessageBoxCheckShown);
    EndDialog(result);
    return TRUE;
  }
  return SMessageBoxImpl::_HandleEvent(evt);
}

BOOL ZentariMessageBoxDialog::OnBtnCustomServiceClicked(EventArgs* evt) {
  evt->bubbleUp = false;
  std::string page;
  SWindow* msgtext = FindChildByName(L"msgtext");
  if (msgtext && msgtext->IsVisible()) page = Utf8(msgtext->GetWindowText());
  SWindow* msgtitle = FindChildByName(L"msgtitle");
  if (page.empty() && msgtitle && msgtitle->IsVisible()) page = Utf8(msgtitle->GetWindowText());
  IZentariFramework* host = GetFramework();
  if (!host) return TRUE;
  // The text is captured by value, so the callback does not depend on this function's local
  // variable.
  host->ReportAnalytics("client_support_click", MakePropertiesCallback([page](PropertiesBase* properties) {
                          properties->SetString("x_page", page.c_str());
                        }));
  // Stored before the notification is posted, so that its receiver can already find the origin.
  // The size of 9 bytes includes the terminator.
  host->SetSharedData(L"CustomServiceFrom", kCustomServiceFrom, sizeof(kCustomServiceFrom));
  host->PostNotify(kNotifyKindCustomerService, NOTIFY_CUSTOMER_SERVICE, 0, nullptr);
  return TRUE;
}
