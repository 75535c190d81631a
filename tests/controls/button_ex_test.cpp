// SButtonEx drawn off-screen: where the icon and the text land for each draw mode and state.
#include "controls/button_ex.h"
#include "controls_fixture.h"

namespace {

using namespace SOUI;
using controlstest::InkBox;
using controlstest::Near;

// Every channel has to exceed 128, so half-blended glyph edges still count as text while a
// saturated colour such as the red icon, with green and blue at 0, does not.
bool IsWhite(DWORD p) { return (p >> 24) && ((p >> 16) & 0xFF) > 128 && ((p >> 8) & 0xFF) > 128 && (p & 0xFF) > 128; }
bool IsRed(DWORD p) { return Near(p, 255, 0, 0); }

class ControlsButtonEx : public controlstest::ControlsTest {
 protected:
  // A black host of 240 x 80 holding one button built from the attributes given.
  SButtonEx* Make(const char* attributes) {
    // The attributes are pasted into the start tag as they are, so they must be complete
    // name="value" pairs. Each call replaces the fixture's host, so a button pointer from an
    // earlier call must not be used afterwards.
    std::string xml = std::string(R"(<SOUI width="240" height="80"><root colorBkgnd="#000000"><buttonex name="btn" )") +
                      attributes + "/></root></SOUI>";
    host = kittest::HostFromXml(xml.c_str());
    SButtonEx* btn = host->FindChildByName2<SButtonEx>(L"btn");
    EXPECT_NE(btn, nullptr) << xml;
    return btn;
  }
  SAutoRefPtr<IRenderTarget> Draw(const wchar_t* png = nullptr) { return kittest::Render(*host, png); }
  // Width and height of a text in the default font, measured apart from the button.
  CSize Extent(const wchar_t* text) {
    // One pixel is enough because the target only carries the font for measuring and nothing is
    // drawn on it. The empty font description at the host's scale matches a button without a font
    // attribute; a button that sets its own font can't be compared with this result.
    SAutoRefPtr<IRenderTarget> rt;
    EXPECT_TRUE(env->factory->CreateRenderTarget(&rt, 1, 1));
    rt->SelectObject(env->app->GetFont(SStringW(), host->GetScale()));
    SIZE sz{};
    rt->MeasureText(text, -1, &sz);
    return CSize(sz);
  }
  std::unique_ptr<SHostWnd> host;
};

TEST_F(ControlsButtonEx, FreeDrawPutsTextAndIconAtTheirPositionsAndAZeroOffsetKeepsThemOnPress) {
  // The custom-install button of the main window.
  SButtonEx* btn = Make(R"(pos="20,10,@84,@16" pushOffset="0,0" icon="skin_icon2" iconIndex="0" drawMode="freeDraw"
                            textPos="0,0" iconPos="68,0" colorText="#FFFFFF" font="adding:-2" text="自定义安装")");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->CalcIconSize(), CSize(16, 16)) << "a picture drawn at twice its size";
  auto rt = Draw(L"buttonex_free");
  // The content starts at (20,10), so iconPos 68,0 puts a 16 x 16 icon on columns 88 to 103 and
  // rows 10 to 25. The first and last pixels are tested, then column 87 just outside.
  EXPECT_TRUE(Near(rt->GetPixel(88, 10), 255, 0, 255)) << "icon 68 to the right of the content's left";
  EXPECT_TRUE(Near(rt->GetPixel(103, 25), 255, 0, 255));
  EXPECT_FALSE(Near(rt->GetPixel(87, 10), 255, 0, 255));
  CRect text = InkBox(rt, CRect(0, 0, 88, 80), IsWhite);
  ASSERT_FALSE(text.IsRectEmpty());
  EXPECT_GE(text.left, 20);
  EXPECT_LE(text.left, 22) << "the text starts at the content's left";
  EXPECT_GE(text.top, 10);
  EXPECT_LE(text.top, 13);

  btn->ModifyState(WndState_PushDown, 0);
  auto pressed = Draw();
  // The push offset is zero here, so the pressed picture must equal the first one pixel for pixel.
  // Any face shift or extra pressed decoration would show up.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 240; ++x) ASSERT_EQ(pressed->GetPixel(x, y), rt->GetPixel(x, y)) << x << "," << y;

  // The button is still pressed at this point. With the zero offset the icon keeps its place, so
  // (90,12) lies inside it and only the frame can have changed.
  EXPECT_EQ(btn->SetAttribute(L"iconIndex", L"1", FALSE), S_FALSE);
  auto second = Draw();
  EXPECT_TRUE(Near(second->GetPixel(90, 12), 0, 255, 255)) << "the other frame";
}

TEST_F(ControlsButtonEx, APressedOrCheckedButtonMovesItsFaceByThePushOffset) {
  // No pushOffset, drawMode or sepSize is given, so this test also fixes their defaults: an offset
  // of 2,2, the horzIconText row and a gap of 5.
  SButtonEx* btn = Make(R"(pos="20,10,@200,@40" icon="skin_icon4" colorText="#FFFFFF" text="Install")");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->GetPushOffset(), CPoint(2, 2));
  // horzIconText: the row of icon, gap and text is centred; the icon and the text each vertically.
  CSize text = Extent(L"Install");
  // With a text 43 wide, for example, the row is 5 + 43 + 16 = 64, so the icon starts at 20 + (200
  // - 64) / 2 = 88 and at 10 + (40 - 16) / 2 = 22.
  int cw = 5 + text.cx + 16;
  CPoint icon(20 + (200 - cw) / 2, 10 + (40 - 16) / 2);
  EXPECT_EQ(btn->QueryContentSize(), CSize(cw, std::max<int>(text.cy, 16)));

  auto normal = Draw(L"buttonex_normal");
  // One picture gives both boxes because the red icon fails the white test and the white text
  // fails the red one. Text and icon colours have to stay that distinct for the measurements to
  // hold.
  CRect iconBox = InkBox(normal, CRect(0, 0, 240, 80), IsRed);
  EXPECT_EQ(iconBox, CRect(icon, CSize(16, 16)));
  CRect textBox = InkBox(normal, CRect(0, 0, 240, 80), IsWhite);
  // The tolerance covers the blank space a font may leave before the first glyph, which makes the
  // ink start a little after the text's origin.
  EXPECT_NEAR(textBox.left, icon.x + 16 + 5, 2) << "the text follows the icon and the gap";
  for (DWORD state : {DWORD(WndState_PushDown), DWORD(WndState_Check)}) {
    // The wanted state appears in both masks: the removal is applied first, then the addition, so
    // exactly one of the two states remains on each pass.
    btn->ModifyState(state, WndState_PushDown | WndState_Check);
    auto moved = Draw();
    CRect i2 = InkBox(moved, CRect(0, 0, 240, 80), IsRed), t2 = InkBox(moved, CRect(0, 0, 240, 80), IsWhite);
    iconBox.OffsetRect(2, 2);
    EXPECT_EQ(i2, iconBox) << "state " << state;
    textBox.OffsetRect(2, 2);
    EXPECT_EQ(t2, textBox) << "state " << state;
    // The expected boxes are shifted in place, so they must be moved back, or the second state
    // would be compared with an offset of 4,4 instead of 2,2.
    iconBox.OffsetRect(-2, -2);
    textBox.OffsetRect(-2, -2);
  }
}

TEST_F(ControlsButtonEx, IconIndexMinusOneFollowsTheState) {
  SButtonEx* btn = Make(R"(pos="10,10,@40,@40" icon="skin_icon4" iconIndex="-1" drawMode="freeDraw" pushOffset="0,0")");
  ASSERT_NE(btn, nullptr);
  struct Case {
    DWORD state;
    int r, g, b;
  } cases[] = {
      {WndState_Normal, 255, 0, 0},  {WndState_Hover, 0, 255, 0},   {WndState_PushDown, 0, 0, 255},
      {WndState_Check, 0, 0, 255},   {WndState_Disable, 255, 255, 0}, {WndState_Disable | WndState_Check, 255, 255, 0},
  };
  for (const Case& c : cases) {
    // Removing the complement leaves just the listed bits, so nothing carries over from the case
    // before. The last case combines two bits and expects the colour of the disabled state, which
    // therefore takes precedence over checked.
    btn->ModifyState(c.state, ~c.state);
    auto rt = Draw();
    // The button starts at (10,10) and the icon is 16 wide and high with no iconPos set, so
    // (18,18) is its middle, away from blended edges.
    EXPECT_TRUE(Near(rt->GetPixel(18, 18), c.r, c.g, c.b)) << "state " << c.state;
  }
  // A fixed index stays whatever the state.
  btn->SetAttribute(L"iconIndex", L"3", TRUE);
  // Hover would give green if the index still followed the state, so yellow shows that the fixed
  // index 3 is in force.
  btn->ModifyState(WndState_Hover, ~DWORD(WndState_Hover));
  EXPECT_TRUE(Near(Draw()->GetPixel(18, 18), 255, 255, 0));
}

TEST_F(ControlsButtonEx, EachDrawModePlacesIconAndTextByTheContentSize) {
  SButtonEx* btn = Make(R"(pos="20,4,@200,@72" icon="skin_icon4" sepSize="6" colorText="#FFFFFF" text="Tallisko")");
  ASSERT_NE(btn, nullptr);
  CSize t = Extent(L"Tallisko");
  // These repeat pos and sepSize from the markup above and the icon's size; change them together.
  // For a text 15 high, the vertIconText column is 6 + 15 + 16 = 37, so the icon starts at 4 + (72
  // - 37) / 2 = 21 and the text at 21 + 16 + 6 = 43.
  const int L = 20, T = 4, W = 200, H = 72, iw = 16, ih = 16, sep = 6;
  struct Case {
    const wchar_t* mode;
    CPoint icon;     // top-left of the icon
    CPoint text;     // top-left of the text's line
    CSize content;   // CalcContentSize
  } cases[] = {
      {L"vertIconText", CPoint(L + (W - iw) / 2, T + (H - (sep + t.cy + ih)) / 2),
       CPoint(L + (W - t.cx) / 2, T + (H - (sep + t.cy + ih)) / 2 + ih + sep), CSize(std::max<int>(t.cx, iw), sep + t.cy + ih)},
      {L"vertTextIcon", CPoint(L + (W - iw) / 2, T + (H - (sep + t.cy + ih)) / 2 + t.cy + sep),
       CPoint(L + (W - t.cx) / 2, T + (H - (sep + t.cy + ih)) / 2), CSize(std::max<int>(t.cx, iw), sep + t.cy + ih)},
      {L"horzIconText", CPoint(L + (W - (sep + t.cx + iw)) / 2, T + (H - ih) / 2),
       CPoint(L + (W - (sep + t.cx + iw)) / 2 + iw + sep, T + (H - t.cy) / 2), CSize(sep + t.cx + iw, std::max<int>(t.cy, ih))},
      {L"horzTextIcon", CPoint(L + (W - (sep + t.cx + iw)) / 2 + t.cx + sep, T + (H - ih) / 2),
       CPoint(L + (W - (sep + t.cx + iw)) / 2, T + (H - t.cy) / 2), CSize(sep + t.cx + iw, std::max<int>(t.cy, ih))},
      {L"freeDraw", CPoint(L + 30, T + 40), CPoint(L + 2, T + 3), CSize(std::max<int>(2 + t.cx, 30 + iw), std::max<int>(3 + t.cy, 40 + ih))},
  };
  // Both positions are set before the loop and stay set for every mode. Only the freeDraw row uses
  // them in its expected values, so the four arranged modes must ignore them.
  btn->SetAttribute(L"iconPos", L"30,40", TRUE);
  btn->SetAttribute(L"textPos", L"2,3", TRUE);
  for (const Case& c : cases) {
    // The rest of the pass only makes sense if the mode was accepted, so any other result ends the
    // test here.
    ASSERT_EQ(btn->SetAttribute(L"drawMode", c.mode, TRUE), S_FALSE);
    EXPECT_EQ(btn->QueryContentSize(), c.content) << c.mode;
    auto rt = Draw();
    // The icon fills its box and can be compared exactly. Glyphs don't fill their line, so the
    // text checks below only require the ink to start within 3 pixels of the expected left and to
    // stay within the line's height, give or take one row at the bottom.
    EXPECT_EQ(InkBox(rt, CRect(0, 0, 240, 80), IsRed), CRect(c.icon, CSize(iw, ih))) << c.mode;
    CRect text = InkBox(rt, CRect(0, 0, 240, 80), IsWhite);
    EXPECT_GE(text.left, c.text.x) << c.mode;
    EXPECT_LE(text.left, c.text.x + 3) << c.mode;
    EXPECT_GE(text.top, c.text.y) << c.mode;
    EXPECT_LE(text.bottom, c.text.y + t.cy + 1) << c.mode;
  }
  // The padding is part of the content size and moves the content rectangle.
  btn->SetAttribute(L"padding", L"4,5,6,7", TRUE);
  btn->SetAttribute(L"drawMode", L"horzIconText", TRUE);
  // Left and right padding add 4 + 6 = 10, top and bottom 5 + 7 = 12. The content rectangle
  // becomes 190 x 60 starting at (24,9), and the icon is centred in that, at y = 9 + (60 - 16) / 2
  // = 31.
  EXPECT_EQ(btn->QueryContentSize(), CSize(sep + t.cx + iw + 10, std::max<int>(t.cy, ih) + 12));
  auto padded = Draw(L"buttonex_padded");
  EXPECT_EQ(InkBox(padded, CRect(0, 0, 240, 80), IsRed),
            CRect(CPoint(L + 4 + (W - 10 - (sep + t.cx + iw)) / 2, T + 5 + (H - 12 - ih) / 2), CSize(iw, ih)));
}

TEST_F(ControlsButtonEx, WithoutAnIconTheGapStillPrecedesTheText) {
  SButtonEx* btn = Make(R"(pos="20,10,@200,@40" sepSize="40" colorText="#FFFFFF" text="Install")");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->CalcIconSize(), CSize(0, 0));
  CSize t = Extent(L"Install");
  CRect text = InkBox(Draw(), CRect(0, 0, 240, 80), IsWhite);
  // For a text 40 wide the row is 80, starting at 20 + 60 = 80, so the text begins at 120 instead
  // of the 100 it would have on its own: half the gap further right.
  int withGap = 20 + (200 - (40 + t.cx)) / 2 + 40;  // 20 right of where the text alone would be centred
  EXPECT_GE(text.left, withGap);
  EXPECT_LE(text.left, withGap + 3);
}

TEST_F(ControlsButtonEx, ContentWiderThanTheButtonStartsLeftOfTheContentRectangle) {
  // Content 40 wide, row 56 wide: the row starts 8 pixels left of the content, inside the padding.
  SButtonEx* btn = Make(R"(pos="50,10,@60,@20" padding="10,0,10,0" icon="skin_icon4" sepSize="40")");
  ASSERT_NE(btn, nullptr);
  auto rt = Draw(L"buttonex_overflow");
  // The content runs from 60 to 100, so the row starts at 60 + (40 - 56) / 2 = 52. The full 16
  // columns are expected, which means drawing is not cut at the content rectangle, only at the
  // window.
  EXPECT_EQ(InkBox(rt, CRect(0, 0, 240, 80), IsRed), CRect(52, 12, 68, 28));
  // Stacked: 46 high in 20, so the icon begins 13 above the window and is cut to it.
  btn->SetAttribute(L"drawMode", L"vertIconText", TRUE);
  btn->SetAttribute(L"padding", L"0", TRUE);
  btn->SetAttribute(L"sepSize", L"30", TRUE);
  // Without padding the content is 60 wide, so x = 50 + (60 - 16) / 2 = 72. The icon would cover
  // rows -3 to 12; the window begins at row 10, which leaves three rows.
  EXPECT_EQ(InkBox(Draw(), CRect(0, 0, 240, 80), IsRed), CRect(72, 10, 88, 13)) << "(20 - 46) / 2 = -13";
}

TEST_F(ControlsButtonEx, AnIconHandleIsDrawnInsteadOfTheSkinAndCanBeHidden) {
  SButtonEx* btn = Make(R"(pos="10,10,@100,@40" icon="skin_icon4" drawMode="freeDraw" iconPos="4,6")");
  ASSERT_NE(btn, nullptr);
  // A 16 x 16 opaque green icon.
  BITMAPV5HEADER bi{};
  bi.bV5Size = sizeof(bi);
  bi.bV5Width = 16;
  bi.bV5Height = -16;
  bi.bV5Planes = 1;
  bi.bV5BitCount = 32;
  bi.bV5Compression = BI_RGB;
  void* bits = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(color, nullptr);
  // 16 x 16 pixels at 32 bits each make 256 DWORDs with no padding between rows. The top byte is
  // alpha, so the icon is fully opaque.
  for (int i = 0; i < 256; ++i) static_cast<DWORD*>(bits)[i] = 0xFF00FF00;
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
  ICONINFO ii{TRUE, 0, 0, mask, color};
  HICON green = CreateIconIndirect(&ii);
  ICONINFO ii2 = ii;
  HICON other = CreateIconIndirect(&ii2);
  // CreateIconIndirect copies both bitmaps, so they can be deleted once the two icons exist. The
  // icons look alike but have different handles, which is what the swap at the end relies on.
  DeleteObject(color);
  DeleteObject(mask);
  ASSERT_NE(green, nullptr);

  EXPECT_EQ(btn->SetIconHandle(green, 20), nullptr);
  EXPECT_EQ(btn->CalcIconSize(), CSize(20, 20)) << "the handle's size, not the skin's";
  auto rt = Draw(L"buttonex_icon_handle");
  // The icon starts at (14,16) and is drawn 20 wide and high, so this is its centre, (24,26).
  DWORD p = rt->GetPixel(10 + 4 + 10, 10 + 6 + 10);
  EXPECT_EQ((p >> 8) & 0xFF, 255u) << std::hex << p;
  EXPECT_EQ((p >> 16) & 0xFF, 0u) << "drawn instead of the red skin frame";
  CRect drawn = InkBox(rt, CRect(0, 0, 240, 80), [](DWORD px) { return ((px >> 8) & 0xFF) > 200 && ((px >> 16) & 0xFF) < 50; });
  EXPECT_EQ(drawn, CRect(14, 16, 34, 36)) << "stretched to the icon size";

  btn->SetIconShown(false);
  // The opaque black background counts as ink too, so this only shows that the host is still
  // painted; the next check looks at the icon's own place.
  EXPECT_EQ(InkBox(Draw(), CRect(0, 0, 240, 80), controlstest::IsAnyInk).IsRectEmpty() ? 0 : 1, 1) << "the background stays";
  EXPECT_EQ(Draw()->GetPixel(24, 26), 0xFF000000u) << "no icon while hidden";
  btn->SetIconShown(true);
  // The previous handle goes back to the caller, who destroys it.
  HICON back = btn->SetIconHandle(other, 16);
  EXPECT_EQ(back, green);
  EXPECT_TRUE(DestroyIcon(back));
  EXPECT_EQ(btn->CalcIconSize(), CSize(16, 16));
}

TEST_F(ControlsButtonEx, TheIconFollowsTheHostScale) {
  SButtonEx* btn = Make(R"(pos="10,10,@100,@40" icon="skin_icon4" drawMode="freeDraw" pushOffset="0,0")");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->CalcIconSize(), CSize(16, 16));
  host->SetScale(150);
  EXPECT_EQ(btn->GetIconSkin()->GetScale(), 150) << "the skin made for the new scale";
  EXPECT_EQ(btn->CalcIconSize(), CSize(24, 24));
  auto rt = Draw(L"buttonex_150");
  // At 150 the position 10 becomes 15 and the icon 16 becomes 24, hence 15 to 39. The picture
  // grows from 240 x 80 to 360 x 120, so the search area grows with it.
  EXPECT_EQ(InkBox(rt, CRect(0, 0, 360, 120), IsRed), CRect(15, 15, 39, 39));
  btn->SetAttribute(L"icon", L"skin_icon2", FALSE);
  EXPECT_EQ(btn->CalcIconSize(), CSize(24, 24)) << "a picture at twice its size gives the same box";
}

}  // namespace
