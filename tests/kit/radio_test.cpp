// The kit's radio box: its group among its siblings, clicks and the space key, its mark, and the
// state-changed event every window fires.
#include <map>
#include <string>

#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::PixelAt;

// Sets up three radios and a check box under one parent and a further radio under another, then
// checks how clicks, the space key and SetCheck move the mark among the siblings. Input goes in as
// window messages, and results are read from the checked states, the recorded commands and
// rendered pixels. The last test follows the state-changed event through a series of changes.
class KitRadio : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    host = kittest::HostFromXml(R"(<SOUI width="300" height="120"><root colorBkgnd="#FFFFFF">
        <radio name="a" pos="0,0,@100,@20" text="甲" checked="1"/>
        <check name="chk" pos="0,20,@100,@20" checked="1"/>
        <radio name="b" pos="0,40,@100,@20" text="乙"/>
        <radio name="c" pos="0,60,@100,@20" text="丙" enable="0"/>
        <window pos="150,0,@100,@100"><radio name="other" pos="0,0,@100,@20" checked="1"/></window>
      </root></SOUI>)");
    // Click takes its point from the window rectangles, so they have to be laid out before a test
    // runs.
    host->GetRoot()->UpdateLayout();
    for (const wchar_t* name : {L"a", L"b", L"c", L"chk", L"other"}) w[name] = host->FindChildByName(name);
    for (const wchar_t* name : {L"a", L"b", L"c"}) {
      // The comma expression appends the name and then returns TRUE. The name is captured by value
      // because the loop variable is gone when the command fires.
      w[name]->SubscribeEvent(EventCmd::EventID, [this, name](EventArgs*) { return commands += name, TRUE; });
    }
  }
  // One digit per window in the order a, b, c, chk, other: "10011" means that a, chk and other are
  // checked.
  std::wstring Checked() {
    std::wstring s;
    for (const wchar_t* name : {L"a", L"b", L"c", L"chk", L"other"}) s += w[name]->IsChecked() ? L'1' : L'0';
    return s;
  }
  void Click(const wchar_t* name) {
    // Press and release both go to the centre of the window, so the pair counts as one click.
    POINT c = w[name]->GetWindowRect().CenterPoint();
    w[name]->SSendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(c.x, c.y));
    w[name]->SSendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  }

  std::unique_ptr<SHostWnd> host;
  std::map<std::wstring, SWindow*> w;
  std::wstring commands;
};

TEST_F(KitRadio, OneRadioOfTheSiblingsIsCheckedAndClicksNeverUncheck) {
  EXPECT_EQ(Checked(), L"10011");
  EXPECT_FALSE(w[L"a"]->IsClass(L"check")) << "no check box";
  EXPECT_EQ(host->FindChildByName2<SCheckBox>(L"a"), nullptr);
  EXPECT_NE(host->FindChildByName2<SRadioBox>(L"a"), nullptr);
  Click(L"b");
  EXPECT_EQ(Checked(), L"01011") << "the check box and the other parent's radio stay";
  Click(L"b");
  EXPECT_EQ(Checked(), L"01011");
  Click(L"c");
  EXPECT_EQ(Checked(), L"01011") << "a disabled radio takes no click";
  // The second click on b changes no state but still fires its command; the disabled c adds
  // nothing.
  EXPECT_EQ(commands, L"bb");
  // The space key checks the focused radio and fires its command.
  w[L"a"]->SetFocus();
  host->GetFocus()->SSendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(Checked(), L"10011");
  host->GetFocus()->SSendMessage(WM_KEYDOWN, VK_SPACE);
  EXPECT_EQ(Checked(), L"10011");
  EXPECT_EQ(commands, L"bbaa");
  // In code, as in a layout: checking one unchecks the other.
  w[L"c"]->SetCheck(TRUE);
  EXPECT_EQ(Checked(), L"00111");
  EXPECT_EQ(w[L"b"]->GetSelectedSiblingInGroup(), w[L"c"]);
  EXPECT_EQ(w[L"c"]->GetSelectedSiblingInGroup(), nullptr) << "itself is no sibling";
}

TEST_F(KitRadio, TheMarkIsTheBuiltInRadioByState) {
  // The marks are 16 x 16 at the left, centred in the 20 rows of each radio: a's at (0, 2), b's at (0, 42).
  auto aChecked = kittest::Render(*host, L"kit_radio");
  // Checking b also unchecks a, so the second picture has the two marks swapped. Their centres are
  // at (8, 10) for a and at (8, 40 + 2 + 8) = (8, 50) for b.
  w[L"b"]->SetCheck(TRUE);
  auto bChecked = kittest::Render(*host, L"kit_radio_checked");
  EXPECT_NE(aChecked->GetPixel(8, 10), bChecked->GetPixel(8, 10)) << "a's mark changed";
  EXPECT_EQ(aChecked->GetPixel(8, 10), bChecked->GetPixel(8, 50)) << "b's checked mark is a's checked mark";
  EXPECT_EQ(aChecked->GetPixel(8, 50), bChecked->GetPixel(8, 10)) << "and a's unchecked one b's";
  CRect text;
  w[L"b"]->GetTextRect(&text);
  // The mark's width of 16 plus the gap of 4 gives 20.
  EXPECT_EQ(text.left, 20) << "the text 4 after the mark";
}

TEST_F(KitRadio, WindowsReportEachChangeOfTheirState) {
  struct Seen {
    DWORD from, to;
  };
  std::vector<Seen> seen;
  SWindow* b = w[L"b"];
  b->SubscribeEvent(EventSwndStateChanged::EventID, [&](EventArgs* e) {
    auto* s = static_cast<EventSwndStateChanged*>(e);
    EXPECT_EQ(s->sender, b);
    seen.push_back(Seen{s->dwOldState, s->dwNewState});
    return TRUE;
  });
  b->ModifyState(WndState_Hover, 0);
  b->ModifyState(WndState_Hover, 0);  // no change: nothing
  b->SetCheck(TRUE);
  b->EnableWindow(FALSE);
  w[L"a"]->SetCheck(TRUE);  // unchecks b through the group
  // State still changes while the window is muted, but the enabling below is not reported, so the
  // count stays at four.
  b->GetEventSet()->setMutedState(true);
  b->EnableWindow(TRUE);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].from, 0u);
  EXPECT_EQ(seen[0].to, DWORD(WndState_Hover));
  EXPECT_EQ(seen[1].to, DWORD(WndState_Hover | WndState_Check));
  EXPECT_EQ(seen[2].to, DWORD(WndState_Check | WndState_Disable)) << "disabled loses hover";
  // When a is checked, b loses its check bit and stays disabled, though no call touched b itself.
  EXPECT_EQ(seen[3].to, DWORD(WndState_Disable));
}

}  // namespace
