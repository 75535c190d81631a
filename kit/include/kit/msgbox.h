// SMessageBoxImpl: the kit's message box, a modal host dialog built from the message-box template.
//
// Template (a <SOUI> node, see SetMsgTemplate) elements by name: "msgtitle", "msgtext", "msgicon"
// (an "img" whose frames 0, 1, 2 are warning, information, error), "btnSwitch" (a "tabctrl" whose page
// n-1 holds n buttons "button1st", "button2nd", "button3rd"); optional <buttonText> child of <SOUI>
// whose children, named after a role ("ok", "cancel", ...), give button texts (named strings allowed).
// Button texts are translated in the host's translation context. A command from a control with an
// id from IDOK to IDCLOSE (1-8) ends the box with that id.
#pragma once

#include "kit/hostwnd.h"

namespace SOUI {

class SMessageBoxImpl : public SHostDialog {
 public:
  SMessageBoxImpl();
  // Shows the box modally; returns the id of the button that closed it (IDCANCEL for WM_CLOSE).
  // uType: button set in MB_TYPEMASK (MB_OK .. MB_RETRYCANCEL), icon in MB_ICONMASK.
  INT_PTR MessageBox(HWND hWnd, const wchar_t* text, const wchar_t* caption, UINT uType);

  struct ButtonSet {
    int count;
    int ids[3];
    const wchar_t* roles[3];
  };
  // The six button sets of MB_OK .. MB_RETRYCANCEL.
  static const ButtonSet kButtonSets[6];

  // Replaces the template (copied); the stock one is used until then.
  static void SetMsgTemplate(pugi::xml_node xmlSoui);
  static pugi::xml_node GetMsgTemplate();

  BEGIN_MSG_MAP_EX(SMessageBoxImpl)
    MSG_WM_INITDIALOG(OnInitDialog)
    CHAIN_MSG_MAP(SHostDialog)
  END_MSG_MAP()

  EVENT_MAP_BEGIN()
    if (pEvt->GetID() == EventCmd::EventID && pEvt->idFrom >= IDOK && pEvt->idFrom <= IDCLOSE) {
      pEvt->bubbleUp = false;
      EndDialog(pEvt->idFrom);
      return TRUE;
    }
    CHAIN_EVENT_MAP(SHostDialog)
  EVENT_MAP_END()

 protected:
  // Builds the windows from the template and fills them from the stored text, caption and type.
  virtual BOOL OnInitDialog(HWND wndFocus, LPARAM lInitParam);
  // A button text for an id; empty means "use the template's or the role name".
  virtual SStringW GetButtonText(int id) const { return SStringW(); }

  SStringW m_strText, m_strCaption;
  UINT m_uType = 0;
};

}  // namespace SOUI
