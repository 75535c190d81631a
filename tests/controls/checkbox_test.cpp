// The check boxes drawn off-screen: where box and text go, at scale 100 and 150.
#include "controls/checkbox2.h"
#include "controls/checkbox_ex.h"
#include "controls_fixture.h"

namespace {

using namespace SOUI;
using controlstest::InkBox;
using controlstest::Near;

// The comparison is strict, so a channel of exactly 128, the grey expected of the unchecked kit
// box, does not count as text.
bool IsWhite(DWORD p) { return (p >> 24) && ((p >> 16) & 0xFF) > 128 && ((p >> 8) & 0xFF) > 128 && (p & 0xFF) > 128; }

class ControlsCheckBoxes : public controlstest::ControlsTest {
 protected:
  // The scale is a parameter because the tests measure the same text at 100 and at 150. A scaled
  // font need not be exactly 1.5 times as wide, so the larger extent is measured rather than
  // computed.
  CSize Extent(const wchar_t* text, int scale) {
    SAutoRefPtr<IRenderTarget> rt;
    EXPECT_TRUE(env->factory->CreateRenderTarget(&rt, 1, 1));
    rt->SelectObject(env->app->GetFont(SStringW(), scale));
    SIZE sz{};
    rt->MeasureText(text, -1, &sz);
    return CSize(sz);
  }
};

TEST_F(ControlsCheckBoxes, CheckExPutsItsTextAfterTheScaledBoxAndTheGap) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="120"><root colorBkgnd="#000000">
      <checkex name="fixed" pos="10,10,@200,@24" skin="skin_box" spacing="12" colorText="#FFFFFF" text="同意协议"/>
      <checkex name="natural" pos="10,50" skin="skin_box" spacing="12" text="同意协议"/>
      <checkex name="bare" pos="10,80,@200,@24" skin="" spacing="12" text="x"/>
    </root></SOUI>)");
  auto* fixed = host->FindChildByName2<SCheckBoxEx>(L"fixed");
  auto* natural = host->FindChildByName2<SCheckBoxEx>(L"natural");
  auto* bare = host->FindChildByName2<SCheckBoxEx>(L"bare");
  ASSERT_TRUE(fixed && natural && bare);
  auto rt = kittest::Render(*host, L"checkex_100");
  CRect text;
  fixed->GetTextRect(&text);
  EXPECT_EQ(text, CRect(10 + 28, 10, 210, 34)) << "16 + 12 from the left edge, no padding";
  // The area ends at row 40, above the second check box at 50, so only the first one's text can
  // match.
  CRect ink = InkBox(rt, CRect(0, 0, 300, 40), IsWhite);
  EXPECT_GE(ink.left, 38);
  EXPECT_LE(ink.left, 41);
  // The box is 16 high in a window of 24, so it covers columns 10 to 25 and rows 14 to 29, and
  // (18,22) is its middle.
  EXPECT_TRUE(Near(rt->GetPixel(18, 22), 128, 128, 128)) << "the kit box at the left, unchecked";
  fixed->SetCheck(TRUE);
  EXPECT_TRUE(Near(kittest::Render(*host)->GetPixel(18, 22), 0, 0, 128)) << "checked";

  CSize t = Extent(L"同意协议", 100);
  // This check box has no size in its pos, so the window takes the size of its content: text, gap
  // and box side by side, and the taller of text and box.
  EXPECT_EQ(natural->GetWindowRect().Size(), CSize(t.cx + 12 + 16, std::max<int>(t.cy, 16)));
  bare->GetTextRect(&text);
  EXPECT_EQ(text, bare->GetClientRect()) << "no box, no gap";

  host->SetScale(150);
  fixed->GetTextRect(&text);
  // The left edge itself moves with the scale, from 10 to 15, so the distance from the window is
  // compared: 16 and 12 become 24 and 18.
  EXPECT_EQ(text.left - fixed->GetWindowRect().left, 24 + 18) << "box 16 and gap 12 at 150";
  CSize t150 = Extent(L"同意协议", 150);
  EXPECT_EQ(natural->GetWindowRect().Size(), CSize(t150.cx + 18 + 24, std::max<int>(t150.cy, 24)));
}

TEST_F(ControlsCheckBoxes, Check2DrawsItsBoxAtTheRightAndItsTextBeforeIt) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="120"><root colorBkgnd="#000000">
      <check2 name="c" pos="10,10,@160,@24" colorText="#FFFFFF" text="自动更新"/>
      <check2 name="natural" pos="10,50" spacing="6" text="自动更新"/>
      <check2 name="bare" pos="10,80,@160,@24" skin="" align="right" colorText="#FFFFFF" text="自动更新"/>
    </root></SOUI>)");
  auto* c = host->FindChildByName2<SCheckBox2>(L"c");
  auto* natural = host->FindChildByName2<SCheckBox2>(L"natural");
  auto* bare = host->FindChildByName2<SCheckBox2>(L"bare");
  ASSERT_TRUE(c && natural && bare);
  EXPECT_EQ(c->GetBoxRect(), CRect(170 - 16, 10 + 4, 170, 10 + 20)) << "right edge, centred";
  CRect text;
  c->GetTextRect(&text);
  // No spacing is set, so this also fixes the default gap of 4: the box starts at 154 and the text
  // ends at 150.
  EXPECT_EQ(text, CRect(10, 10, 170 - 16 - 4, 34));

  auto rt = kittest::Render(*host, L"check2_100");
  EXPECT_TRUE(Near(rt->GetPixel(162, 22), 255, 255, 255)) << "an empty built-in box";
  // The empty box is white as well and would be taken for text, so the area stops at 150, the
  // right edge of the text rectangle.
  CRect ink = InkBox(rt, CRect(0, 8, 150, 36), IsWhite);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.left, 13);
  c->SetCheck(TRUE);
  rt = kittest::Render(*host);
  EXPECT_TRUE(Near(rt->GetPixel(162, 22), 0x1E, 0x6F, 0xD0)) << "the check mark";

  CSize t = Extent(L"自动更新", 100);
  EXPECT_EQ(natural->GetWindowRect().Size(), CSize(16 + 6 + t.cx, std::max<int>(t.cy, 16)));

  // Without a box the text takes the whole client rectangle.
  EXPECT_EQ(bare->GetBoxRect(), bare->GetClientRect());
  bare->GetTextRect(&text);
  EXPECT_EQ(text, bare->GetClientRect());
  CRect bareInk = InkBox(rt, CRect(0, 78, 300, 106), IsWhite);
  // The window spans 10 to 170 and the ink box excludes its right edge, so 170 is the largest
  // value possible without drawing outside.
  EXPECT_GE(bareInk.right, 167) << "right-aligned text reaches the right edge";
  EXPECT_LE(bareInk.right, 170);

  host->SetScale(150);
  EXPECT_EQ(c->GetBoxSkin()->GetScale(), 150);
  EXPECT_EQ(c->GetBoxRect().Size(), CSize(24, 24));
  // The box grows towards the left when scaled and stays attached to the right edge.
  EXPECT_EQ(c->GetBoxRect().right, c->GetClientRect().right);
}

TEST_F(ControlsCheckBoxes, Check2MarksTheFocusWithItsFocusSkinOrTheKitFrame) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="80"><root colorBkgnd="#000000">
      <check2 name="c" pos="10,10,@160,@24" text="x"/>
      <check2 name="plain" pos="10,40,@160,@24" focusSkin="" text="x"/>
    </root></SOUI>)");
  auto* c = host->FindChildByName2<SCheckBox2>(L"c");
  auto* plain = host->FindChildByName2<SCheckBox2>(L"plain");
  ASSERT_TRUE(c && plain);
  auto before = kittest::Render(*host);
  c->SetFocus();
  // The difference must equal the box exactly, so the mark has to touch all four of its sides.
  auto focused = kittest::Render(*host, L"check2_focus");
  // The dotted focus mark lies on the box's edge; nothing else changes.
  EXPECT_EQ(controlstest::DiffBox(before, focused), c->GetBoxRect());
  // Moving the focus must also remove the first box's mark. Both pictures are compared with the
  // unfocused one, so a leftover mark would stretch the difference up into the first row and fail
  // the containment check below.
  plain->SetFocus();
  // Without a focus skin, the kit's dotted frame along the client edge (not a mark on the box).
  CRect frame = controlstest::DiffBox(before, kittest::Render(*host));
  CRect client = plain->GetClientRect();
  EXPECT_FALSE(frame.IsRectEmpty());
  EXPECT_LE(frame.left, client.left + 2);
  EXPECT_LE(frame.top, client.top + 2);
  EXPECT_GE(frame.right, client.right - 8) << "it spans the window";
  CRect inside;
  // A rectangle that lies inside another equals their intersection. If the two don't meet at all,
  // an empty rectangle is compared instead, which fails because the frame is known not to be
  // empty.
  EXPECT_EQ(inside.IntersectRect(frame, client) ? CRect(inside) : CRect(), frame) << "and stays inside it";
}

}  // namespace
