// The radio boxes off-screen: groups, the tab-like "radio2" and "radioex" looks, and the "radio3"
// mark placed by alignment.
#include "controls/radio_box2.h"
#include "controls/radio_box3.h"
#include "controls/radio_ex.h"
#include "controls_fixture.h"

namespace {

using namespace SOUI;
using controlstest::Near;

class ControlsRadio : public controlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The program keeps "radio2" and "radio3" away from layouts; these tests' layouts name them.
    env->app->GetObjectFactoryMgr().TplRegisterFactory<SRadioBox2>();
    env->app->GetObjectFactoryMgr().TplRegisterFactory<SRadioBox3>();
  }
  // Counts the state changes a window reports.
  static int* CountStateChanges(SWindow* w) {
    // The handler keeps a bare pointer to this number, and a window may still report changes while
    // its host is being destroyed at the end of a test. The static list owns the number, so it
    // outlives every host. Any state bit counts here, not just the check.
    auto* count = new int(0);
    w->SubscribeEvent(EventSwndStateChanged::EventID, [count](EventArgs*) {
      ++*count;
      return TRUE;
    });
    counters_.emplace_back(count);
    return count;
  }
  static std::vector<std::unique_ptr<int>> counters_;
};
std::vector<std::unique_ptr<int>> ControlsRadio::counters_;

// A host that counts the state changes of the "radio3" windows while its layout loads.
class LoadCountingHost : public SHostWnd {
 public:
  int radio3Changes = 0;

 protected:
  // Events raised during InitFromXml come before a test can find a window and subscribe to it, so
  // the count is taken in the host's own handler. FALSE reports the event as not handled.
  BOOL _HandleEvent(EventArgs* evt) override {
    if (evt->GetID() == EventSwndStateChanged::EventID && evt->sender->IsClass(L"radio3")) ++radio3Changes;
    return FALSE;
  }
};

TEST_F(ControlsRadio, SiblingsOfOneParentFormAGroupAndRadio3KeepsToItsOwnKind) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="200"><root>
      <radio name="r1" pos="0,0,@60,@20" checked="1"/>
      <radio name="r2" pos="0,20,@60,@20"/>
      <radioex name="rx" pos="0,40,@60,@20"/>
      <radio2 name="r3" pos="0,60,@60,@20"/>
      <radio3 name="t1" pos="100,0,@60,@20" checked="1"/>
      <radio3 name="t2" pos="100,20,@60,@20"/>
      <window name="box" pos="200,0,@60,@60"><radio name="inner" pos="0,0,@60,@20" checked="1"/></window>
    </root></SOUI>)");
  SWindow* r1 = host->FindChildByName(L"r1");
  SWindow* r2 = host->FindChildByName(L"r2");
  SWindow* rx = host->FindChildByName(L"rx");
  SWindow* r3 = host->FindChildByName(L"r3");
  SWindow* t1 = host->FindChildByName(L"t1");
  SWindow* t2 = host->FindChildByName(L"t2");
  SWindow* inner = host->FindChildByName(L"inner");
  ASSERT_TRUE(r1 && r2 && rx && r3 && t1 && t2 && inner);
  int* r1Changes = CountStateChanges(r1);
  int* t1Changes = CountStateChanges(t1);
  // One digit per window, in the order r1, r2, rx, r3, t1, t2, inner. The first four are one
  // group, t1 and t2 another, and inner has a different parent, so its digit stays 1 throughout.
  auto checked = [&] {
    std::wstring s;
    for (SWindow* w : {r1, r2, rx, r3, t1, t2, inner}) s += w->IsChecked() ? L'1' : L'0';
    return s;
  };
  EXPECT_EQ(checked(), L"1000101");
  // The steps build on each other: each expected string is the one before it with one group
  // changed. Checking t2 turns 0001101 into 0001011, where r3 keeps its check because it is not a
  // radio3.
  struct Step {
    SWindow* check;
    const wchar_t* after;
  } steps[] = {
      {r2, L"0100101"},  // the kit radio before it goes; radio3 and the other parent's stay
      {rx, L"0010101"},  // a "radioex" is a radio of the same group
      {r3, L"0001101"},
      {t2, L"0001011"},  // radio3 unchecks radio3 only
      {r1, L"1000011"},
  };
  for (const Step& s : steps) {
    s.check->SetCheck(TRUE);
    EXPECT_EQ(checked(), s.after) << s.check->GetName().c_str();
  }
  // r1 loses its check in the first step and gets it back in the last; the three steps between do
  // not touch it, hence 2.
  EXPECT_EQ(*r1Changes, 2) << "a kit radio reports being unchecked by its group";
  EXPECT_EQ(*t1Changes, 0) << "a radio3 is unchecked by its group without a word";

  // The last step left r1 and t2 checked. The search leaves out the window it is called on, so r1
  // finds nobody although it is checked itself, and t1 sees t2 but not r1.
  EXPECT_EQ(r2->GetSelectedSiblingInGroup(), r1);
  EXPECT_EQ(r1->GetSelectedSiblingInGroup(), nullptr) << "no other radio is checked";
  EXPECT_EQ(t1->GetSelectedSiblingInGroup(), t2);
  EXPECT_TRUE(r1->IsSiblingsAutoGroupped() && t1->IsSiblingsAutoGroupped() && rx->IsSiblingsAutoGroupped());
  EXPECT_FALSE(host->FindChildByName(L"box")->IsSiblingsAutoGroupped());

  // A radio3 checked in a layout fires nothing, and "checked" is false only for "0".
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<SOUI width="100" height="100"><root>
      <radio3 name="a" checked="false"/><radio3 name="b" checked="0"/><radio3 name="c" checked=""/>
    </root></SOUI>)"));
  LoadCountingHost counting;
  counting.InitFromXml(doc.child("SOUI"));
  EXPECT_EQ(counting.radio3Changes, 0);
  EXPECT_FALSE(counting.FindChildByName(L"a")->IsChecked()) << "checked by \"false\", then unchecked by c";
  EXPECT_FALSE(counting.FindChildByName(L"b")->IsChecked());
  EXPECT_TRUE(counting.FindChildByName(L"c")->IsChecked());
}

TEST_F(ControlsRadio, Radio3ClicksAndFocusOnlyEverCheckIt) {
  auto host = kittest::HostFromXml(R"(<SOUI width="200" height="100"><root>
      <radio3 name="t1" pos="0,0,@100,@20" checked="1"/>
      <radio3 name="t2" pos="0,20,@100,@20"/>
    </root></SOUI>)");
  auto* t1 = host->FindChildByName2<SRadioBox3>(L"t1");
  auto* t2 = host->FindChildByName2<SRadioBox3>(L"t2");
  ASSERT_TRUE(t1 && t2);
  host->GetRoot()->UpdateLayout();
  int commands = 0;
  t1->SubscribeEvent(EventCmd::EventID, [&](EventArgs*) { return ++commands, TRUE; });
  // The messages go straight to the given window, with no hit test to choose it, and the points
  // are in the host's coordinates. A press and a release are both needed for a click.
  auto click = [](SWindow* w, CPoint at) {
    w->SSendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
    w->SSendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  };
  click(t1, CPoint(10, 10));
  EXPECT_TRUE(t1->IsChecked()) << "a checked one stays checked";
  EXPECT_EQ(commands, 1) << "and still fires its command";
  // The release at y 60 is below t1, which ends at 20. Checking t2 between press and release takes
  // the check from t1, so a release that wrongly counted as a click would show as t1 checked
  // again.
  t1->SSendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 30));
  t2->SetCheck(TRUE);
  t1->SSendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 60));
  EXPECT_FALSE(t1->IsChecked()) << "a release outside the window checks nothing";

  struct Case {
    int reason;
    bool checks;
  } focus[] = {{FocusReasonByCode, true}, {FocusReasonByMouse, true}, {FocusReasonByRestore, false}};
  for (const Case& c : focus) {
    // Every round starts with t2 checked and t1 not. Without this, the check left by one reason
    // would hide that the next one did nothing, and the restore case would fail on the leftover.
    t2->SetCheck(TRUE);
    t1->SSendMessage(WM_SETFOCUS, 0, c.reason);
    EXPECT_EQ(t1->IsChecked() != FALSE, c.checks) << "focus reason " << c.reason;
    // When t1 takes the check by focus, t2 has to lose it, so both sides of the group are compared
    // with the same flag.
    EXPECT_EQ(t2->IsChecked() == FALSE, c.checks) << "focus reason " << c.reason;
  }
}

TEST_F(ControlsRadio, Radio3PlacesItsMarkAndTextByAlignment) {
  auto host = kittest::HostFromXml(R"(<SOUI width="400" height="200"><root colorBkgnd="#FFFFFF">
      <radio3 name="t" pos="10,10,@100,@40" sep="6"/>
    </root></SOUI>)");
  auto* t = host->FindChildByName2<SRadioBox3>(L"t");
  ASSERT_NE(t, nullptr);
  host->GetRoot()->UpdateLayout();
  // The built-in mark is 16 x 16; client rectangle (10,10)-(110,50).
  struct Case {
    const wchar_t *align, *valign;
    CRect mark, text;
  } cases[] = {
      {L"left", L"middle", CRect(10, 22, 26, 38), CRect(32, 10, 110, 50)},
      {L"center", L"middle", CRect(52, 22, 68, 38), CRect(10, 10, 110, 50)},
      {L"right", L"top", CRect(94, 10, 110, 26), CRect(10, 32, 88, 50)},
      {L"left", L"bottom", CRect(10, 34, 26, 50), CRect(32, 10, 110, 28)},
      {L"center", L"top", CRect(52, 10, 68, 26), CRect(10, 32, 110, 50)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t->SetAttribute(L"iconAlign", c.align, FALSE), S_OK);
    EXPECT_EQ(t->SetAttribute(L"iconValign", c.valign, FALSE), S_OK);
    CRect text;
    t->GetTextRect(&text);
    EXPECT_EQ(t->GetMarkRect(), c.mark) << c.align << " " << c.valign;
    EXPECT_EQ(text, c.text) << c.align << " " << c.valign;
  }
  // Enumerations are exact: nothing changes for another letter case.
  EXPECT_EQ(t->SetAttribute(L"iconAlign", L"Center", FALSE), E_FAIL);
  EXPECT_EQ(t->SetAttribute(L"iconValign", L"Middle", FALSE), E_FAIL);
  // The last row of the table left center and top, and the two refused values must not disturb
  // them.
  EXPECT_EQ(t->GetIconAlign(), SRadioBox3::AlignCenter);
  EXPECT_EQ(t->GetIconValign(), SRadioBox3::AlignTop);

  // A frame wider than high: a square of the frame's height, placed as if it were the frame's width.
  EXPECT_EQ(t->SetAttribute(L"skin", L"skin_wide2", FALSE), S_FALSE);
  EXPECT_EQ(t->GetMarkRect(), CRect(44, 10, 60, 26)) << "32 x 16 frames centred: left at 10 + (100 - 32) / 2";
  t->SetAttribute(L"iconAlign", L"right", FALSE);
  t->SetAttribute(L"iconValign", L"middle", FALSE);
  // The square is 16 wide but placed as if 32, so it covers 78 to 94 and leaves 94 to 110 bare.
  // Its top is 10 + (40 - 16) / 2 = 22.
  EXPECT_EQ(t->GetMarkRect(), CRect(78, 22, 94, 38)) << "right: at 110 - 32";
  auto rt = kittest::Render(*host, L"radio3_wide_mark");
  // The 32 pixel frame is squeezed into 16, so its halves meet at 86: 80 falls in the left one and
  // 92 in the right.
  EXPECT_TRUE(Near(rt->GetPixel(80, 30), 255, 0, 0)) << "the whole frame (red, then green) in the square";
  EXPECT_TRUE(Near(rt->GetPixel(92, 30), 0, 255, 0));
  // 97 is past the square but inside the 32 pixels reserved for the frame, so a frame drawn at its
  // full width would colour it.
  EXPECT_TRUE(Near(rt->GetPixel(97, 30), 255, 255, 255)) << "nothing beyond the square";

  // Natural size: the text, the gap and the frame's width; at least the frame's height.
  auto natural = kittest::HostFromXml(R"(<SOUI width="400" height="200"><root>
      <radio3 name="n" pos="0,0" sep="6" skin="skin_wide2"/>
      <radio3 name="e" pos="0,50"/>
    </root></SOUI>)");
  natural->GetRoot()->UpdateLayout();
  // Neither window has a size in its position or any text, so each measures itself. The gap is
  // added even though there is no text to separate.
  EXPECT_EQ(natural->FindChildByName(L"n")->GetWindowRect().Size(), CSize(6 + 32, 16));
  EXPECT_EQ(natural->FindChildByName(L"e")->GetWindowRect().Size(), CSize(4 + 16, 16)) << "gap 4 by default";
}

TEST_F(ControlsRadio, Radio3DrawsItsMarkByStateAndItsFocusMark) {
  auto host = kittest::HostFromXml(R"(<SOUI width="240" height="40"><root colorBkgnd="#FFFFFF">
      <radio3 name="a" pos="0,0,@40,@40" iconAlign="center" skin="skin_icon4"/>
      <radio3 name="b" pos="40,0,@40,@40" iconAlign="center" skin="skin_icon4"/>
      <radio3 name="c" pos="80,0,@40,@40" iconAlign="center" skin="skin_icon4" checked="1"/>
      <radio3 name="d" pos="120,0,@40,@40" iconAlign="center" skin="skin_icon4" enable="0"/>
      <window pos="160,0,@40,@40"><radio3 name="f" iconAlign="center"/></window>
    </root></SOUI>)");
  host->FindChildByName(L"b")->ModifyState(WndState_Hover, 0);
  // Focus checks a radio3, and f has a parent of its own so that this does not take the check from
  // c, which is sampled below.
  host->SetFocusWnd(host->FindChildByName(L"f"));
  auto rt = kittest::Render(*host, L"radio3_states");
  // Each cell is 40 wide with a 16 pixel mark in its middle, from 12 to 28, so 20 within the cell
  // is well inside the mark.
  EXPECT_TRUE(Near(rt->GetPixel(20, 20), 255, 0, 0)) << "normal";
  EXPECT_TRUE(Near(rt->GetPixel(60, 20), 0, 255, 0)) << "hover";
  EXPECT_TRUE(Near(rt->GetPixel(100, 20), 0, 0, 255)) << "checked";
  EXPECT_TRUE(Near(rt->GetPixel(140, 20), 255, 255, 0)) << "disabled";
  EXPECT_TRUE(host->FindChildByName(L"f")->IsChecked()) << "the focus checked it";
  auto* f = host->FindChildByName2<SRadioBox3>(L"f");
  f->SetAttribute(L"drawFocusRect", L"0", FALSE);
  auto without = kittest::Render(*host);
  // The second picture differs from the first by the focus mark alone, so the box around the
  // differing pixels is where that mark was drawn.
  CRect focusMark = controlstest::DiffBox(rt, without);
  EXPECT_FALSE(focusMark.IsRectEmpty()) << "no focus mark without drawFocusRect";
  // The cell of f starts at 160, and a centred 16 pixel mark spans 160 + 12 = 172 to 188.
  EXPECT_GE(focusMark.left, 172);
  EXPECT_LE(focusMark.right, 188) << "the focus mark takes the radio mark's place";

  // A new scale gives both skins made for it.
  host->SetScale(200);
  EXPECT_EQ(f->GetMarkSkin()->GetScale(), 200);
  EXPECT_EQ(f->GetFocusSkin()->GetScale(), 200);
}

TEST_F(ControlsRadio, Radio2FillsItselfWithItsSkinByStateAndDrawsItsIcon) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="40"><root colorBkgnd="#FFFFFF">
      <radio2 name="n" pos="0,0,@40,@40" skin="skin_icon4" iconSkin="skin_icon2" iconPos="4,6"/>
      <radio2 name="h" pos="40,0,@40,@40" skin="skin_icon4" iconSkin="skin_icon2" iconPos="4,6"/>
      <radio2 name="p" pos="80,0,@40,@40" skin="skin_icon4"/>
      <radio2 name="c" pos="120,0,@40,@40" skin="skin_icon4" checked="1"/>
      <radio2 name="d" pos="160,0,@40,@40" skin="skin_icon4" enable="0"/>
      <radio2 name="dh" pos="200,0,@40,@40" skin="skin_icon4"/>
    </root></SOUI>)");
  host->FindChildByName(L"h")->ModifyState(WndState_Hover, 0);
  host->FindChildByName(L"p")->ModifyState(WndState_PushDown, 0);
  // Disabled alone gives frame 0, the same as normal, so the hover bit is added to show which of
  // the two decides the frame.
  host->FindChildByName(L"dh")->ModifyState(WndState_Disable | WndState_Hover, 0);
  auto rt = kittest::Render(*host, L"radio2_states");
  struct Case {
    int x, r, g, b;
    const char* what;
  } cases[] = {
      {30, 255, 0, 0, "normal: frame 0"},  {70, 0, 255, 0, "hover: frame 1"},
      {110, 0, 0, 255, "pushed: frame 2"}, {150, 0, 0, 255, "checked: frame 2"},
      {190, 255, 0, 0, "disabled: frame 0"}, {230, 0, 255, 0, "disabled and hover: the hover frame"},
  };
  // The two points lie near opposite corners of the 40 pixel cell, such as (30,35) and (5,2) for
  // the first. Both miss the icon, which covers 4 to 20 across and 6 to 22 down.
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(rt->GetPixel(c.x, 35), c.r, c.g, c.b)) << c.what << std::hex << " " << rt->GetPixel(c.x, 35);
    EXPECT_TRUE(Near(rt->GetPixel(c.x - 25, 2), c.r, c.g, c.b)) << c.what << ": the whole window";
  }
  // The icon (16 x 16 at scale 100) at (4, 6) from the top-left, by state.
  EXPECT_TRUE(Near(rt->GetPixel(4, 6), 255, 0, 255)) << "normal icon frame";
  // The last pixel of the icon: 4 + 15 = 19 and 6 + 15 = 21. One pixel further right is already
  // the skin of the window.
  EXPECT_TRUE(Near(rt->GetPixel(19, 21), 255, 0, 255));
  EXPECT_TRUE(Near(rt->GetPixel(3, 6), 255, 0, 0)) << "left of the icon";
  EXPECT_TRUE(Near(rt->GetPixel(20, 21), 255, 0, 0)) << "beyond the icon";
  // The second window starts at 40, so its icon starts at 44. The icon picks its frame from the
  // same state as the background.
  EXPECT_TRUE(Near(rt->GetPixel(44, 6), 0, 255, 255)) << "hover icon frame";
}

TEST_F(ControlsRadio, Radio2AttributesAndItsCountedIconSkin) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="100"><root>
      <radio2 name="r" pos="10,10,@120,@40" textOffset="20" padding="2,3,4,5" iconSkin="skin_icon2"/>
      <radioex name="natural" pos="10,60" skin="skin_icon4"/>
    </root></SOUI>)");
  auto* r = host->FindChildByName2<SRadioBox2>(L"r");
  ASSERT_NE(r, nullptr);
  host->GetRoot()->UpdateLayout();
  CRect text;
  r->GetTextRect(&text);
  // The client rectangle is (10,10)-(130,50). The padding is left, top, right, bottom, and the
  // offset moves the left edge alone: 10 + 2 + 20 = 32, while the right edge stays at 130 - 4 =
  // 126.
  EXPECT_EQ(text, CRect(10 + 2 + 20, 13, 130 - 4, 45)) << "client less padding, then the offset";
  // Each value is read over the position left by the one before. "5" sets x and keeps y at 9;
  // "x,3" fails at its first number, so the 3 is not used either and (5,9) stays, still with S_OK.
  struct Case {
    const wchar_t* value;
    CPoint want;
  } positions[] = {{L"7,9", CPoint(7, 9)}, {L"5", CPoint(5, 9)}, {L"x,3", CPoint(5, 9)}, {L"-2,-1", CPoint(-2, -1)}};
  for (const Case& c : positions) {
    EXPECT_EQ(r->SetAttribute(L"ICONPOS", c.value, FALSE), S_OK) << c.value;
    EXPECT_EQ(r->GetIconPos(), c.want) << c.value;
  }
  EXPECT_EQ(r->SetAttribute(L"textOffset", L"wide", FALSE), E_INVALIDARG);
  EXPECT_EQ(r->GetTextOffset().toPixelSize(100), 20);
  EXPECT_EQ(host->FindChildByName(L"natural")->GetWindowRect().Size(), CSize(16, 16))
      << "the radio skin's size is its natural size";
  // The natural size follows the scale: 16 * 1.5 = 24.
  host->SetScale(150);
  EXPECT_EQ(host->FindChildByName(L"natural")->GetWindowRect().Size(), CSize(24, 24));

  // The icon skin is held with a reference: replaced in the pool, the old one still draws, and a new
  // scale brings the one for that scale.
  ISkinObj* icon = r->GetIconSkin();
  ASSERT_NE(icon, nullptr);
  SAutoRefPtr<ISkinObj> replacement;
  // Attach takes over the reference that creation returned without adding one, so the counts below
  // are not thrown off.
  replacement.Attach(env->app->CreateSkinByName(L"imglist"));
  replacement->SetAttribute(L"name", L"skin_icon2", TRUE);
  host->SetScale(100);
  // The pointer has to be fetched again after each change of scale, since the radio box may now
  // hold another skin object than the one read at 150.
  icon = r->GetIconSkin();
  EXPECT_EQ(icon->GetRefCount(), 2) << "the pool's and the radio box's";
  // The new skin has the same name, so the pool drops its reference to the old one. The radio
  // box's own reference is then what keeps the old object alive, and icon stays valid to read.
  env->app->GetSkinPool().AddSkin(replacement);
  EXPECT_EQ(icon->GetRefCount(), 1) << "the radio box's alone";
  // At offset 0,0 the icon covers 10 to 26 both ways, so (12,12) is inside it.
  r->SetAttribute(L"iconPos", L"0,0", FALSE);
  EXPECT_TRUE(Near(kittest::Render(*host)->GetPixel(12, 12), 255, 0, 255)) << "still drawn";
}

TEST_F(ControlsRadio, RadioExChildrenFollowItsHoverPushedAndCheckedBits) {
  auto host = kittest::HostFromXml(R"(<SOUI width="200" height="60"><root colorBkgnd="#FFFFFF">
      <radioex name="rx" pos="0,0,@80,@40">
        <window name="face" pos="4,4,@16,@16" skin="skin_icon4"/>
        <window name="label" pos="30,4,@16,@16" skin="skin_icon4"/>
      </radioex>
      <radioex name="other" pos="100,0,@80,@40"/>
      <window pos="0,40,@200,@20"><radioex name="loaded" checked="1"><window name="kid"/></radioex></window>
    </root></SOUI>)");
  // The window around "loaded" keeps it out of the group of rx and other, so their checks below do
  // not mix with it.
  EXPECT_TRUE(host->FindChildByName(L"kid")->IsChecked()) << "a child made after \"checked\" was read";
  SWindow* rx = host->FindChildByName(L"rx");
  SWindow* face = host->FindChildByName(L"face");
  SWindow* label = host->FindChildByName(L"label");
  ASSERT_TRUE(rx && face && label);
  // The mask picks the three bits a radioex passes to its children; other bits in a child's state
  // do not disturb the comparisons.
  const DWORD bits = WndState_Hover | WndState_PushDown | WndState_Check;
  // A pushed bit set on the child by hand shows that the parent's bits replace the child's rather
  // than being added to them.
  label->ModifyState(WndState_PushDown, 0);
  rx->ModifyState(WndState_Hover, 0);
  EXPECT_EQ(face->GetState() & bits, DWORD(WndState_Hover));
  EXPECT_EQ(label->GetState() & bits, DWORD(WndState_Hover)) << "the child's own pushed bit goes";
  rx->SetCheck(TRUE);
  EXPECT_EQ(face->GetState() & bits, DWORD(WndState_Hover | WndState_Check));
  auto rt = kittest::Render(*host, L"radioex_checked");
  // The child has both hover and checked set by now, and the checked frame wins over the hover
  // one.
  EXPECT_TRUE(Near(rt->GetPixel(12, 12), 0, 0, 255)) << "the child shows the checked frame";
  // The loss of the check comes from a sibling, not from a call on rx, and still has to reach the
  // children. Hover is untouched and stays.
  host->FindChildByName(L"other")->SetCheck(TRUE);
  EXPECT_EQ(face->GetState() & bits, DWORD(WndState_Hover)) << "unchecked by its group";
  // This takes away the last bit rx had, so its state becomes 0, and even that is passed on.
  rx->ModifyState(0, WndState_Hover);
  EXPECT_EQ(face->GetState() & bits, 0u) << "state 0 clears the children";
  rx->ModifyState(WndState_Hover, 0);
  rx->EnableWindow(FALSE);
  // Disabling also drops the hover bit of rx, leaving Disable as its whole state. That case is not
  // passed down, so the children go on showing a hover their parent no longer has.
  EXPECT_EQ(rx->GetState(), DWORD(WndState_Disable));
  EXPECT_EQ(face->GetState() & bits, DWORD(WndState_Hover)) << "disabled only: the children keep their bits";
  EXPECT_FALSE(face->GetState() & WndState_Disable);
}

}  // namespace
