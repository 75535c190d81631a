// Standard and application controls rendered off-screen.
#include "custom_controls.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::IsColor;
using kittest::PixelAt;

// Registers the two application classes before each test, so that layouts can name them by their
// tags.
class KitControls : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit->app->GetObjectFactoryMgr().TplRegisterFactory<kittest::SRoundTest>();
    kit->app->GetObjectFactoryMgr().TplRegisterFactory<kittest::SFaceButtonTest>();
  }
  // Gives the smallest rectangle around all pixels of the area that are not fully transparent. It
  // only tells something where the background has alpha 0.
  static CRect Inked(IRenderTarget* rt, const CRect& area) {
    // The box starts inside out, with its left at the area's right and so on, so the first inked
    // pixel sets all four sides. A single pixel at (30, 5) gives (30, 5, 31, 6), since right and
    // bottom are exclusive. With no ink the box stays inverted and counts as empty.
    CRect box(area.right, area.bottom, area.left, area.top);
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (rt->GetPixel(x, y) >> 24) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }
};

TEST_F(KitControls, TheTestLayoutRendersFromTheResources) {
  // The host gets its layout by resource name and is rendered without a real window being created.
  SHostWnd host(L"LAYOUT:test_main");
  ASSERT_TRUE(host.LoadLayout());
  EXPECT_EQ(host.GetHostSize(), CSize(400, 240));
  auto rt = kittest::Render(host, L"kit_main_layout");
  EXPECT_EQ(PixelAt(rt, 0, 0).a, 0) << "rounded card corner";
  EXPECT_EQ(PixelAt(rt, 200, 200).a, 255);
  SWindow* plain = host.FindChildByName(L"wnd_plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetWindowRect(), CRect(340, 180, 370, 200));
  EXPECT_TRUE(IsColor(rt, 355, 190, 255, 0, 255, 0));
  // Progress 40 of 0-100 over 360 pixels: the bar's fill ends at 20 + 144.
  SProgress* prg = host.FindChildByName2<SProgress>(L"prg");
  ASSERT_NE(prg, nullptr);
  EXPECT_EQ(prg->GetValue(), 40);
  // Four pixels below the bar's top. On this row x = 100 lies inside the fill, which ends at 164,
  // and x = 300 lies behind it.
  int y = prg->GetWindowRect().top + 4;
  EXPECT_TRUE(IsColor(rt, 300, y, 0, 255, 0, 0)) << "background skin after the value";
  kittest::Argb fill = PixelAt(rt, 100, y);
  EXPECT_GT(fill.r, 100) << "the gradient of the value part";
  EXPECT_GT(fill.b, 50);
  prg->SetValue(250);
  EXPECT_EQ(prg->GetValue(), 100) << "kept within the range";
  // The title text is drawn with the style class colour, inside its window.
  SWindow* title = host.FindChildByName(L"txt_title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetWindowText(), L"Tallisko");
  CRect tr = title->GetWindowRect();
  // Hiding the title and rendering again leaves its own pixels as the only expected difference, so
  // its extent can be measured over any background.
  title->SetVisible(FALSE);
  auto without = kittest::Render(host);
  // Inverted at first, so that it stays empty if no pixel differs.
  CRect changed(400, 240, 0, 0);
  for (int py = 0; py < 40; ++py)  // the caption
    for (int px = 0; px < 400; ++px)
      if (rt->GetPixel(px, py) != without->GetPixel(px, py)) {
        changed.left = std::min<LONG>(changed.left, px);
        changed.top = std::min<LONG>(changed.top, py);
        changed.right = std::max<LONG>(changed.right, px + 1);
        changed.bottom = std::max<LONG>(changed.bottom, py + 1);
      }
  EXPECT_FALSE(changed.IsRectEmpty()) << "the title drew something";
  EXPECT_GE(changed.left, tr.left);
  EXPECT_LE(changed.right, tr.right);
  EXPECT_GE(changed.top, tr.top);
  EXPECT_LE(changed.bottom, tr.bottom);
}

TEST_F(KitControls, CheckBoxDrawsTheFrameOfItsStateAndPlacesItsText) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="40"><root>
      <check name="chk" pos="0,0,@200,@30" skin="skin_check8" text="同意"/></root></SOUI>)");
  SCheckBox* chk = host->FindChildByName2<SCheckBox>(L"chk");
  ASSERT_NE(chk, nullptr);
  struct Case {
    DWORD state;
    int frame;
  } cases[] = {
      {WndState_Normal, 0}, {WndState_Hover, 1}, {WndState_PushDown, 2}, {WndState_Disable, 3},
      {WndState_Check, 4}, {WndState_Check | WndState_Hover, 5}, {WndState_Check | WndState_Disable, 7},
  };
  for (const Case& c : cases) {
    // Sets the wanted bits and clears all others, so nothing of the previous case's state is left
    // over.
    chk->ModifyState(c.state, ~c.state);
    auto rt = kittest::Render(*host);
    // The fixture's skin tells its frames apart by their red value, 20 + 30 * frame: checked and
    // hovered is frame 5 and gives 170.
    EXPECT_TRUE(IsColor(rt, 8, 15, 20 + 30 * c.frame, 0, 0, 0)) << "state " << c.state;
    // In a height of 30 the 16-pixel box starts at row 7, so row 15 is inside it and row 2 is
    // above it.
    EXPECT_EQ(PixelAt(rt, 8, 2).a, 0) << "the 16-pixel box is centred vertically";
  }
  CRect text;
  chk->GetTextRect(&text);
  EXPECT_EQ(text.left, 20) << "box 16 plus a gap of 4";
  // Box and gap are scaled one by one, 16 to 24 and 4 to 6, and the text rectangle follows without
  // a new rendering.
  host->SetScale(150);
  chk->GetTextRect(&text);
  EXPECT_EQ(text.left, 30) << "box 24 plus a gap of 6 at 150 %";
}

TEST_F(KitControls, WindowAlphaTextAndTabPages) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="100"><root>
      <window name="ghost" pos="0,0,@20,@20" colorBkgnd="#FF0000" alpha="128"/>
      <text name="t" pos="30,0,@120,@30" text="中文 Tallisko" colorText="#000000"/>
      <tabctrl name="tabs" pos="200,0,@50,@50" curSel="1">
        <page><window name="p0" colorBkgnd="#00FF00"/></page>
        <page><window name="p1" colorBkgnd="#0000FF"/></page>
      </tabctrl></root></SOUI>)");
  auto rt = kittest::Render(*host, L"kit_alpha_text_tabs");
  // Pixels hold their colour multiplied by alpha, so pure red at alpha 128 reads as red 128 and
  // not 255.
  kittest::Argb g = PixelAt(rt, 10, 10);
  EXPECT_NEAR(g.a, 128, 1);
  EXPECT_NEAR(g.r, 128, 1);
  CRect area = host->FindChildByName(L"t")->GetWindowRect();
  // The search starts behind the red window, which ends at 20, and stops before the tabs at 200.
  // The root has no colour, so the text is the only ink in between.
  CRect ink = Inked(rt, CRect(20, 0, 195, 100));
  EXPECT_FALSE(ink.IsRectEmpty());
  EXPECT_GE(ink.left, area.left);
  EXPECT_LE(ink.right, area.right);
  EXPECT_LE(ink.bottom, area.bottom);

  STabCtrl* tabs = host->FindChildByName2<STabCtrl>(L"tabs");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetItemCount(), 2);
  EXPECT_EQ(tabs->GetCurSel(), 1);
  EXPECT_TRUE(IsColor(rt, 225, 25, 0, 0, 255, 0));
  // Valid pages are 0 and 1. The refused index 2 must leave page 0 selected, which the next
  // rendering shows in green.
  EXPECT_TRUE(tabs->SetCurSel(0));
  EXPECT_FALSE(tabs->SetCurSel(2));
  rt = kittest::Render(*host);
  EXPECT_TRUE(IsColor(rt, 225, 25, 0, 255, 0, 0));
  EXPECT_FALSE(tabs->GetItem(1)->IsVisible());
}

TEST_F(KitControls, ApplicationClassesDeriveRegisterAndDrawThemselves) {
  auto host = kittest::HostFromXml(R"(<SOUI width="300" height="60"><root>
      <roundtest name="pill" pos="0,0,@100,@40" cornerSize="58" colorBkgnd="#4A4A4A">
        <window pos="0,0,-0,@4" colorBkgnd="#FF0000"/>
      </roundtest>
      <facebtn name="face" pos="120,0,@120,@40" skin="skin_color" text="自定义安装" textPos="4,4" colorText="#000000"/>
    </root></SOUI>)");
  auto* pill = host->FindChildByName2<kittest::SRoundTest>(L"pill");
  auto* face = host->FindChildByName2<kittest::SFaceButtonTest>(L"face");
  ASSERT_NE(pill, nullptr);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->IsClass(L"button"));
  EXPECT_TRUE(face->IsClass(L"window"));
  EXPECT_FALSE(face->IsClass(L"check"));
  auto rt = kittest::Render(*host, L"kit_custom_classes");
  // A corner size of 58 cannot fit a height of 40, so the radius ends up at 20. (1, 1) is then
  // about 27 from the corner's centre at (20, 20) and is cut off.
  EXPECT_EQ(PixelAt(rt, 1, 1).a, 0) << "the child's red band is cut by the corner too";
  EXPECT_TRUE(IsColor(rt, 50, 2, 255, 0, 0, 0));
  EXPECT_TRUE(IsColor(rt, 50, 20, 0x4A, 0x4A, 0x4A, 0));
  EXPECT_TRUE(IsColor(rt, 3, 20, 0x4A, 0x4A, 0x4A, 0));
  // About 15 from the centre (20, 20) and thus inside the curve. Row 6 is also below the red band,
  // which covers rows 0 to 3.
  EXPECT_TRUE(IsColor(rt, 15, 6, 0x4A, 0x4A, 0x4A, 0)) << "58 on a height of 40: half-circle ends";
  // Exactly one rendering has run so far, so this check has to stay before the next one.
  EXPECT_EQ(face->paints, 1) << "its own map paints the face";
  // A spot near the lower right corner, away from the text, so that it shows the skin alone.
  EXPECT_TRUE(IsColor(rt, 238, 38, 0, 255, 0, 0));

  int before = pill->afterCalls;
  // S_OK is what SRoundTest hands to AfterAttribute, and it comes back unchanged.
  EXPECT_EQ(pill->SetAttribute(L"cornerSize", L"0", FALSE), S_OK);
  EXPECT_EQ(pill->afterCalls, before + 1);
  rt = kittest::Render(*host);
  EXPECT_TRUE(IsColor(rt, 1, 20, 0x4A, 0x4A, 0x4A, 0)) << "no rounding: the surface commits unchanged";
  // The attribute's name matches in any case, but its value has to be written exactly as
  // "freeDraw".
  EXPECT_EQ(face->SetAttribute(L"DRAWMODE", L"FreeDraw", FALSE), E_FAIL) << "values keep their case";
  EXPECT_EQ(face->SetAttribute(L"textpos", L"1,2,3", FALSE), E_INVALIDARG);
  // A name that the class does not know goes on to its base classes, which refuse it too.
  EXPECT_EQ(face->SetAttribute(L"nosuchattribute", L"1", FALSE), E_FAIL);
}

}  // namespace
