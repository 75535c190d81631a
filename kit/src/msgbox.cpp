// SMessageBoxImpl: the kit's message box over the message-box template.
#include "kit/msgbox.h"

#include "kit/app.h"
#include "kit/controls.h"

namespace SOUI {
namespace {

// The stock template, used until SetMsgTemplate replaces it.
const char kStockTemplate[] = R"(<SOUI width="360" height="170" trCtx="messagebox" minSize="300,150">
  <root colorBkgnd="#FFFFFF">
    <caption pos="0,0,-0,@32" colorBkgnd="#F0F0F0">
      <text name="msgtitle" pos="12,0,-12,-0" dotted="1"/>
    </caption>
    <img name="msgicon" pos="16,48,@32,@32"/>
    <text name="msgtext" pos="60,44,-16,-52" multiLines="1" valign="top"/>
    <tabctrl name="btnSwitch" pos="0,-46,-0,-10">
      <page><button name="button1st" pos="-96,0,@80,@28"/></page>
      <page>
        <button name="button1st" pos="-182,0,@80,@28"/>
        <button name="button2nd" pos="[6,0,@80,@28"/>
      </page>
      <page>
        <button name="button1st" pos="-268,0,@80,@28"/>
        <button name="button2nd" pos="[6,0,@80,@28"/>
        <button name="button3rd" pos="[6,0,@80,@28"/>
      </page>
    </tabctrl>
  </root>
</SOUI>)";

// The one template document that all message boxes share. It is parsed whenever it has no root
// element, which is the case at the first call and again after SetMsgTemplate has emptied it.
pugi::xml_document& TemplateDoc() {
  static pugi::xml_document doc;
  if (!doc.document_element()) doc.load_string(kStockTemplate);
  return doc;
}

}  // namespace

// The row number is the MB_TYPEMASK value of the box: MB_OK is 0, MB_YESNO is 4, MB_RETRYCANCEL is
// 5. Ids and roles run in parallel, and only the first `count` entries of a row are used.
const SMessageBoxImpl::ButtonSet SMessageBoxImpl::kButtonSets[6] = {
    {1, {IDOK, 0, 0}, {L"ok", nullptr, nullptr}},
    {2, {IDOK, IDCANCEL, 0}, {L"ok", L"cancel", nullptr}},
    {3, {IDABORT, IDRETRY, IDIGNORE}, {L"abort", L"retry", L"ignore"}},
    {3, {IDYES, IDNO, IDCANCEL}, {L"yes", L"no", L"cancel"}},
    {2, {IDYES, IDNO, 0}, {L"yes", L"no", nullptr}},
    {2, {IDRETRY, IDCANCEL, 0}, {L"retry", L"cancel", nullptr}},
};

// Keeps a deep copy, so the caller's document may go afterwards. The reset invalidates nodes
// handed out earlier by GetMsgTemplate. An empty node leaves the document empty, and the next
// TemplateDoc call brings the stock template back.
void SMessageBoxImpl::SetMsgTemplate(pugi::xml_node xmlSoui) {
  pugi::xml_document& doc = TemplateDoc();
  doc.reset();
  if (xmlSoui) doc.append_copy(xmlSoui);
}

pugi::xml_node SMessageBoxImpl::GetMsgTemplate() { return TemplateDoc().child("SOUI"); }

SMessageBoxImpl::SMessageBoxImpl() : SHostDialog(nullptr) {}

// The members are filled before DoModal because OnInitDialog reads them while the dialog is being
// set up. Null strings become empty ones.
INT_PTR SMessageBoxImpl::MessageBox(HWND hWnd, const wchar_t* text, const wchar_t* caption, UINT uType) {
  m_strText = text ? text : L"";
  m_strCaption = caption ? caption : L"";
  m_uType = uType;
  return DoModal(hWnd);
}

BOOL SMessageBoxImpl::OnInitDialog(HWND wndFocus, LPARAM lInitParam) {
  pugi::xml_node tpl = GetMsgTemplate();
  InitFromXml(tpl);
  if (SWindow* title = FindChildByName(L"msgtitle")) {
    if (m_strCaption.IsEmpty()) title->SetVisible(FALSE);
    else title->SetWindowText(m_strCaption);
  }
  if (SWindow* text = FindChildByName(L"msgtext")) text->SetWindowText(m_strText);
  if (SImageWnd* icon = FindChildByName2<SImageWnd>(L"msgicon")) {
    // Icon kinds without a case of their own, such as MB_ICONQUESTION, hide the picture just as no
    // icon does.
    switch (m_uType & MB_ICONMASK) {
      case MB_ICONERROR: icon->SetIcon(2); break;
      case MB_ICONWARNING: icon->SetIcon(0); break;
      case MB_ICONINFORMATION: icon->SetIcon(1); break;
      default: icon->SetVisible(FALSE); break;
    }
  }
  UINT set = m_uType & MB_TYPEMASK;
  // A type beyond the table falls back to the single OK button: MB_CANCELTRYCONTINUE is 6 and so
  // takes row 0.
  const ButtonSet& buttons = kButtonSets[set < 6 ? set : 0];
  if (STabCtrl* tab = FindChildByName2<STabCtrl>(L"btnSwitch")) {
    // Page n of the template holds n + 1 buttons. MB_YESNOCANCEL has a count of 3 and so shows
    // page 2.
    tab->SetCurSel(buttons.count - 1);
    STabPage* page = tab->GetItem(buttons.count - 1);
    static const wchar_t* const names[3] = {L"button1st", L"button2nd", L"button3rd"};
    pugi::xml_node texts = tpl.child("buttonText");
    for (int i = 0; page && i < buttons.count; ++i) {
      // Searched inside the page, since the same button names occur on every page of the stock
      // template.
      SWindow* btn = page->FindChildByName(names[i]);
      if (!btn) continue;
      btn->SetID(buttons.ids[i]);
      SStringW label = GetButtonText(buttons.ids[i]);
      // A text from GetButtonText is used as it is. Otherwise the template's buttonText entry for
      // the role is taken, else the role word itself, and either of these goes through tr.
      if (label.IsEmpty()) {
        pugi::xml_node given = texts.child(XmlA(buttons.roles[i]).c_str());
        label = given ? GETSTRING(XmlW(given.text().get())) : SStringW(buttons.roles[i]);
        label = btn->tr(label);
      }
      btn->SetWindowText(label);
    }
  }
  GetRoot()->UpdateLayout();
  CenterWindow(::GetWindow(m_hWnd, GW_OWNER));
  return TRUE;
}

}  // namespace SOUI
