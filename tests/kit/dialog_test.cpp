// Modal host dialogs and the message box, run with real windows.
#include "gui_helpers.h"
#include "kit_fixture.h"
#include "probe_dialog.h"

namespace {

using namespace SOUI;
using kittest::CenterOf;
using kittest::Click;

// A dialog that lets a test act once its modal loop runs.
class ProbeDialog : public ProbeDialogOf<ProbeDialog, SHostDialog> {};
// The message box below posts the same message as the dialog, so both let a test act in the same
// way.
constexpr UINT kShown = ProbeDialog::kShown;

// Does for the message box what ProbeDialog does for a dialog, and lets a test name buttons by
// their id.
class ProbeBox : public SMessageBoxImpl {
 public:
  std::function<void(ProbeBox&)> onShown;
  std::map<int, SStringW> labels;

  // The own message is looked at first and all others go on to the box's map.
  BEGIN_MSG_MAP_EX(ProbeBox)
    MESSAGE_HANDLER_EX(kShown, OnShown)
    CHAIN_MSG_MAP(SMessageBoxImpl)
  END_MSG_MAP()

 protected:
  BOOL OnInitDialog(HWND focus, LPARAM param) override {
    BOOL r = SMessageBoxImpl::OnInitDialog(focus, param);
    // Posted and not called directly, so the callback runs from the message loop, after the
    // initialisation has returned.
    PostMessage(kShown);
    return r;
  }
  SStringW GetButtonText(int id) const override {
    auto it = labels.find(id);
    // An empty text means that the subclass has no name for this button, and the box then takes
    // its text from elsewhere.
    return it == labels.end() ? SStringW() : it->second;
  }
  LRESULT OnShown(UINT, WPARAM, LPARAM) {
    // Calling an empty std::function would throw, so a box without a callback just goes on.
    if (onShown) onShown(*this);
    return 0;
  }
};

// Provides a real, visible window that the modal runs can disable and enable again.
class KitDialog : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    pugi::xml_document doc;
    doc.load_string(R"(<SOUI width="300" height="200"><root colorBkgnd="#808080"/></SOUI>)");
    ASSERT_NE(owner.Create(nullptr, 0, 0, 0, 0), nullptr);
    owner.InitFromXml(doc.child("SOUI"));
    owner.ShowWindow(SW_SHOWNORMAL);
    kittest::Pump();
  }
  void TearDown() override {
    owner.DestroyWindow();
    // The template belongs to the class and not to one box, so without this reset it would reach
    // the boxes of later tests.
    SMessageBoxImpl::SetMsgTemplate(pugi::xml_node());  // back to the stock template
    KitTest::TearDown();
  }
  // Has to run before a box is created whose texts should be translated. A failed ASSERT leaves
  // only this helper, and the test that called it goes on.
  void InstallChinese() {
    pugi::xml_document cn;
    ASSERT_TRUE(kit->app->LoadXmlDocment(cn, L"translator:lang_cn"));
    SAutoRefPtr<ITranslator> t;
    kit->translator->CreateTranslator(&t);
    t->Load(cn.child("language"));
    kit->translator->InstallTranslator(t);
  }
  SHostWnd owner;
};

TEST_F(KitDialog, AModalRunDisablesTheOwnerAndEndsWithTheClickedId) {
  ProbeDialog dlg;
  // Both flags start with the value that would fail, so the test also notices a callback that
  // never ran.
  bool ownerEnabledDuring = true, visibleDuring = false;
  std::vector<std::wstring> commands;
  // Runs inside DoModal, which returns only after the dialog has ended. The first click must leave
  // the dialog open, or the second would have no window to go to.
  dlg.onShown = [&](ProbeDialog& d) {
    ownerEnabledDuring = IsWindowEnabled(owner.m_hWnd) != FALSE;
    visibleDuring = d.IsWindowVisible() != FALSE;
    POINT other = CenterOf(d.FindChildByName(L"other"));
    Click(d.m_hWnd, other.x, other.y);  // id 42: not a dialog result
    EXPECT_TRUE(d.IsWindow());
    POINT ok = CenterOf(d.FindChildByName(L"ok"));
    Click(d.m_hWnd, ok.x, ok.y);
  };
  EXPECT_EQ(dlg.DoModal(owner.m_hWnd), IDOK);
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(visibleDuring);
  EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd));
  EXPECT_FALSE(dlg.IsWindow()) << "the window goes with the modal run";

  ProbeDialog closing;
  // Closing the window without a button counts as cancelling.
  closing.onShown = [](ProbeDialog& d) { d.SendMessage(WM_CLOSE); };
  EXPECT_EQ(closing.DoModal(owner.m_hWnd), IDCANCEL);
}

TEST_F(KitDialog, TheResultIsSetOnceAndOnlyInsideTheModalRun) {
  ProbeDialog dlg;
  // If this call were kept, the run below would return 9 instead of 5.
  dlg.EndDialog(9);  // no modal run yet: ignored
  dlg.onShown = [](ProbeDialog& d) {
    // The first result wins: the 6 that follows changes nothing.
    d.EndDialog(5);
    d.EndDialog(6);
  };
  EXPECT_EQ(dlg.DoModal(owner.m_hWnd), 5);

  // Ended while initialising: the loop never runs and the window never shows.
  ProbeDialog early;
  early.onInit = [](ProbeDialog& d) { d.EndDialog(3); };
  early.onShown = [](ProbeDialog& d) { ADD_FAILURE() << "the loop ran"; };
  EXPECT_EQ(early.DoModal(owner.m_hWnd), 3);
  EXPECT_EQ(early.shown, 0);
  // A second run of an ended dialog creates and destroys its window and keeps the result.
  early.onInit = nullptr;
  // With onInit cleared nobody sets a result in this run, so the 3 can only come from the first
  // one.
  EXPECT_EQ(early.DoModal(owner.m_hWnd), 3);
  EXPECT_EQ(early.inits, 2);
  EXPECT_FALSE(early.IsWindow());
  // Handles a posted message that may still be waiting, so the count below would show a callback
  // that came late.
  kittest::Pump();
  EXPECT_EQ(early.shown, 0);
}

TEST_F(KitDialog, EscapeAndEnterClickTheCancelAndOkButtons) {
  struct Case {
    const char* name;
    WPARAM key;
    const wchar_t* disable;  // a button disabled first, or null
    INT_PTR result;
  };
  const Case cases[] = {
      {"Esc", VK_ESCAPE, nullptr, IDCANCEL},
      {"Enter", VK_RETURN, nullptr, IDOK},
      {"Esc with the cancel button disabled", VK_ESCAPE, L"cancel", 9},
      {"Enter with the ok button disabled", VK_RETURN, L"ok", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeDialog dlg;
    dlg.onShown = [&c](ProbeDialog& d) {
      if (c.disable) d.FindChildByName(c.disable)->EnableWindow(FALSE, TRUE);
      // SendMessage returns after the key has been handled. If the key clicked a button, the
      // result is already set and the EndDialog(9) that follows is ignored; 9 comes back only when
      // the key had no effect.
      d.SendMessage(WM_KEYDOWN, c.key, 0);
      d.EndDialog(9);  // the key did nothing
    };
    EXPECT_EQ(dlg.DoModal(owner.m_hWnd), c.result);
  }
}

TEST_F(KitDialog, TheStockMessageBoxShowsTheButtonsOfItsType) {
  ProbeBox box;
  std::vector<int> ids;
  std::vector<SStringW> texts;
  int page = -1;
  bool iconShown = false;
  SStringW title, text;
  // Everything is read in the callback, because the box's windows are gone once MessageBox
  // returns. The values are then checked outside.
  box.onShown = [&](ProbeBox& b) {
    STabCtrl* tab = b.FindChildByName2<STabCtrl>(L"btnSwitch");
    ASSERT_NE(tab, nullptr);
    page = tab->GetCurSel();
    for (const wchar_t* name : {L"button1st", L"button2nd"}) {
      // The button names exist on more than one page, so the search starts at the selected page
      // and not at the box.
      SWindow* btn = tab->GetItem(page)->FindChildByName(name);
      ids.push_back(btn->GetID());
      texts.push_back(btn->GetWindowText());
    }
    iconShown = b.FindChildByName(L"msgicon")->IsVisible();
    title = b.FindChildByName(L"msgtitle")->GetWindowText();
    text = b.FindChildByName(L"msgtext")->GetWindowText();
    POINT no = CenterOf(tab->GetItem(page)->FindChildByName(L"button2nd"));
    Click(b.m_hWnd, no.x, no.y);
  };
  EXPECT_EQ(box.MessageBox(owner.m_hWnd, L"要继续吗？", L"提示", MB_YESNO | MB_ICONINFORMATION), IDNO);
  // The two-button types use the page with index 1.
  EXPECT_EQ(page, 1);
  EXPECT_EQ(ids, std::vector<int>({IDYES, IDNO}));
  EXPECT_EQ(texts, std::vector<SStringW>({L"yes", L"no"}));
  EXPECT_TRUE(iconShown);
  EXPECT_EQ(title, L"提示");
  EXPECT_EQ(text, L"要继续吗？");
}

TEST_F(KitDialog, AProgramTemplateGivesTranslatedAndNamedButtonTexts) {
  InstallChinese();
  pugi::xml_document doc;
  ASSERT_TRUE(kit->app->LoadXmlDocment(doc, L"LAYOUT:test_msgbox"));
  // Has to be set before MessageBox builds its window, since the layout is taken from it.
  SMessageBoxImpl::SetMsgTemplate(doc.child("SOUI"));
  std::vector<SStringW> texts;
  bool titleShown = true;
  int iconFrame = -1;
  ProbeBox box;
  box.onShown = [&](ProbeBox& b) {
    STabCtrl* tab = b.FindChildByName2<STabCtrl>(L"btnSwitch");
    STabPage* page = tab->GetItem(tab->GetCurSel());
    for (const wchar_t* name : {L"button1st", L"button2nd"}) texts.push_back(page->FindChildByName(name)->GetWindowText());
    titleShown = b.FindChildByName(L"msgtitle")->IsVisible();
    iconFrame = b.FindChildByName2<SImageWnd>(L"msgicon")->GetIcon();
    auto rt = kittest::Render(b, L"kit_message_box");
    b.SendMessage(WM_CLOSE);
  };
  // The null caption hides the title, and WM_CLOSE gives IDCANCEL.
  EXPECT_EQ(box.MessageBox(owner.m_hWnd, L"下载失败", nullptr, MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
  EXPECT_EQ(texts, std::vector<SStringW>({L"确定", L"再想想"})) << "role name translated; template text";
  EXPECT_FALSE(titleShown) << "no caption";
  // The error icon is frame 2 of the icon skin.
  EXPECT_EQ(iconFrame, 2);

  // The close button (id 8) ends the box with its id; a subclass can name the buttons itself.
  ProbeBox closer;
  // MB_RETRYCANCEL puts Retry on the first button, so the label has to appear on button1st.
  closer.labels[IDRETRY] = L"再试一次";
  SStringW retry;
  closer.onShown = [&](ProbeBox& b) {
    STabCtrl* tab = b.FindChildByName2<STabCtrl>(L"btnSwitch");
    retry = tab->GetItem(tab->GetCurSel())->FindChildByName(L"button1st")->GetWindowText();
    POINT x = CenterOf(b.FindChildByName(L"btn_x"));
    Click(b.m_hWnd, x.x, x.y);
  };
  // The box also runs without an owner. Clicking the close button gives IDCLOSE, unlike the
  // WM_CLOSE above, which gave IDCANCEL.
  EXPECT_EQ(closer.MessageBox(nullptr, L"text", L"caption", MB_RETRYCANCEL), IDCLOSE);
  EXPECT_EQ(retry, L"再试一次");
}

}  // namespace
