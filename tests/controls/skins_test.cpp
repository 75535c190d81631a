// The program's skins: button faces drawn off-screen and the vertical scroll bar's cells.
#include "controls/skin_button_ex.h"
#include "controls/skin_vscrollbar.h"
#include "controls_fixture.h"
#include "test_env.h"

namespace {

using namespace SOUI;
using controlstest::Near;
using kittest::PixelAt;
using kittest::Target;

// Builds skins from XML text without a layout and draws single frames into off-screen targets,
// which the tests then read back pixel by pixel.
class ControlsSkins : public controlstest::ControlsTest {
 protected:
  // A skin from attributes given as XML text.
  template <class T>
  static SAutoRefPtr<T> SkinFromXml(const char* xml) {
    pugi::xml_document doc;
    // An EXPECT because the ASSERT macros return without a value and so can't stand in a function
    // that returns one. After bad XML the code goes on with an empty node.
    EXPECT_TRUE(doc.load_string(xml)) << xml;
    SAutoRefPtr<T> skin;
    // Takes over the reference a new object starts with. A plain assignment would add a second one
    // that nobody releases.
    skin.Attach(new T);
    // T alone decides the class, as no factory takes part here. The document ends with this
    // function, so the skin has to take what it needs from the node during this call.
    skin->InitFromXml(doc.first_child());
    return skin;
  }
  static SAutoRefPtr<SSkinButtonEx> Face(const char* xml) { return SkinFromXml<SSkinButtonEx>(xml); }
  // The saved pictures are for looking at; no check in these tests reads them back.
  static void Save(IRenderTarget* rt, const std::wstring& name) {
    SaveRenderTargetToPng(rt, (testenv::OutDir() + L"\\" + name + L".png").c_str());
  }
  // A negative alpha stands for "none given" and calls the overload without one, so that the
  // skin's own alpha applies. A value from 0 to 255 is passed on and takes its place.
  SAutoRefPtr<IRenderTarget> DrawFrame(ISkinObj* skin, int frame, int w = 128, int h = 32, int alpha = -1) {
    auto rt = Target(w, h);
    CRect rc(0, 0, w, h);
    if (alpha < 0) skin->DrawByIndex(rt, &rc, frame);
    else skin->DrawByIndex(rt, &rc, frame, static_cast<BYTE>(alpha));
    return rt;
  }
};

TEST_F(ControlsSkins, TheGreenButtonIsAGradientPillWhenNormalAndFlatOtherwise) {
  ISkinObj* green = GETSKIN(L"skin_btn_bkg_green", 100);
  ASSERT_NE(green, nullptr);
  auto normal = DrawFrame(green, 0);
  Save(normal, L"skin_btn_bkg_green_0");
  // Left to right inside a one-pixel inset, from #00AD59 to #00CC69.
  EXPECT_TRUE(Near(normal->GetPixel(3, 16), 0x00, 0xAD, 0x59)) << std::hex << normal->GetPixel(3, 16);
  // Mirrors x 3 in a frame 128 wide (127 - 3), so both ends are read equally far from the edge.
  EXPECT_TRUE(Near(normal->GetPixel(124, 16), 0x00, 0xCC, 0x69)) << std::hex << normal->GetPixel(124, 16);
  int last = 0;
  // The two ends alone would also fit a sudden jump. Green climbs from 173 to 204 over 122 pixels,
  // so neighbours are often equal and the check is for "not falling" instead of "rising".
  for (int x = 3; x <= 124; ++x) {
    int g = PixelAt(normal, x, 16).g;
    EXPECT_GE(g, last) << "x " << x;
    last = g;
  }
  EXPECT_EQ(PixelAt(normal, 64, 0).a, 0) << "the gradient leaves the outer pixel row";
  EXPECT_EQ(PixelAt(normal, 64, 31).a, 0);
  // Row 0 is empty and row 1 already opaque, which pins the inset to exactly one pixel.
  EXPECT_EQ(PixelAt(normal, 64, 1).a, 255);
  EXPECT_EQ(PixelAt(normal, 2, 2).a, 0) << "half-circle end";
  struct Case {
    int frame, r, g, b;
  } flat[] = {{1, 0x00, 0xC0, 0x60}, {2, 0x00, 0x9A, 0x4F}, {3, 0xAD, 0xB5, 0xBD}};
  for (const Case& c : flat) {
    auto rt = DrawFrame(green, c.frame);
    Save(rt, L"skin_btn_bkg_green_" + std::to_wstring(c.frame));
    EXPECT_TRUE(Near(rt->GetPixel(64, 0), c.r, c.g, c.b)) << "a flat fill covers the whole rectangle, frame " << c.frame;
    EXPECT_TRUE(Near(rt->GetPixel(64, 16), c.r, c.g, c.b)) << "frame " << c.frame;
    EXPECT_TRUE(Near(rt->GetPixel(1, 16), c.r, c.g, c.b)) << "frame " << c.frame;
    // The flat faces are rounded too: the corner is empty while (1, 16), at mid-height, is filled.
    EXPECT_EQ(PixelAt(rt, 1, 1).a, 0) << "frame " << c.frame;
  }
  // "vertical": top to bottom instead.
  auto upright = Face(R"(<buttonex colorUp="#000000" colorDown="#FFFFFF" colorBorder="#FFFFFF00" cornerRadius="0" vertical="1"/>)");
  auto v = DrawFrame(upright, 0, 40, 100);
  // Black to white over about 100 rows climbs some 2.6 a row, so row 3 is near 8 and row 96 near
  // 247. The bounds of 20 and 235 leave room for the inset and rounding.
  EXPECT_LT(PixelAt(v, 20, 3).r, 20);
  EXPECT_GT(PixelAt(v, 20, 96).r, 235);
  EXPECT_NEAR(PixelAt(v, 3, 50).r, PixelAt(v, 36, 50).r, 1) << "flat across";
}

TEST_F(ControlsSkins, AFlatFaceTakesTheSkinAlphaTimesTheColourAlpha) {
  // The last two digits of an eight-digit colour are its alpha, so the border "#FFFFFF00" doesn't
  // show and only the fill is measured.
  auto opaque = Face(R"(<buttonex colorUp="#FFFFFF" colorDown="#FFFFFF" colorBorder="#FFFFFF00" cornerRadius="0" alpha="128"/>)");
  EXPECT_NEAR(PixelAt(DrawFrame(opaque, 0), 64, 16).a, 128, 1);
  ISkinObj* mini = GETSKIN(L"skin_btn_bkg_mini_gray", 100);  // "#FFFFFF0D" at skin alpha 128
  ASSERT_NE(mini, nullptr);
  // 0x0D is 13, and 13 * 128 / 255 is 6.5, which is cut to 6. The check is exact, so rounding up
  // would fail it.
  EXPECT_EQ(PixelAt(DrawFrame(mini, 0), 64, 16).a, 6) << "13 * 128 / 255";
  // The alpha given to the call replaces the skin's 128, it isn't multiplied with it: 13 * 255 /
  // 255 is 13.
  EXPECT_EQ(PixelAt(DrawFrame(mini, 0, 128, 32, 255), 64, 16).a, 13) << "unchanged at alpha 255";
  // A gradient takes the alpha too.
  auto grad = Face(R"(<buttonex colorUp="#000000" colorDown="#FFFFFF" colorBorder="#FFFFFF00" cornerRadius="0"/>)");
  EXPECT_NEAR(PixelAt(DrawFrame(grad, 0, 128, 32, 64), 64, 16).a, 64, 1);
}

TEST_F(ControlsSkins, ACornerPercentIsTakenOfTheShorterSide) {
  // 0.15 of 32 is 4.8: a radius of 4.
  auto face = Face(R"(<buttonex colorUp="#FF0000" colorDown="#FF0000" colorBorder="#FFFFFF00" cornerPercent="0.15"/>)");
  // The shorter side is the height of 32. Taken of the width, 0.15 * 128 would give 19.
  auto rt = DrawFrame(face, 0);
  // Draws the expected shape straight on a target of the same size, so the radius can be compared
  // without a stored picture.
  auto reference = [&](int r) {
    auto ref = Target(128, 32);
    CRect rc(0, 0, 128, 32);
    ref->FillSolidRoundRect(&rc, POINT{r, r}, RGBA(255, 0, 0, 255));
    return ref;
  };
  EXPECT_EQ(controlstest::DiffBox(rt, reference(4)), CRect());
  // Radii one larger and one smaller have to differ, otherwise the match with 4 would prove
  // nothing.
  EXPECT_NE(controlstest::DiffBox(rt, reference(5)), CRect());
  EXPECT_NE(controlstest::DiffBox(rt, reference(3)), CRect());
  // Below 1 the fill is a plain rectangle.
  auto square = Face(R"(<buttonex colorUp="#FF0000" colorDown="#FF0000" colorBorder="#FFFFFF00" cornerRadius="0"/>)");
  EXPECT_TRUE(Near(DrawFrame(square, 0)->GetPixel(0, 0), 255, 0, 0));
}

TEST_F(ControlsSkins, TheBorderIsTheStatesOwnOrElseTheNormalOne) {
  ISkinObj* bordered = GETSKIN(L"skin_btn_bordered", 100);
  ASSERT_NE(bordered, nullptr);
  // Frame 1 expects the red of frame 0, which shows the fallback to the normal border, while frame
  // 2 has a blue of its own.
  struct Case {
    int frame, r, g, b;
  } cases[] = {{0, 255, 0, 0}, {1, 255, 0, 0}, {2, 0, 0, 255}};
  for (const Case& c : cases) {
    auto rt = DrawFrame(bordered, c.frame);
    // The middles of the four edges, away from corners that rounding might leave empty.
    for (POINT p : {POINT{64, 0}, POINT{0, 16}, POINT{127, 16}, POINT{64, 31}}) {
      EXPECT_TRUE(Near(rt->GetPixel(p.x, p.y), c.r, c.g, c.b))
          << "frame " << c.frame << " at " << p.x << "," << p.y << ": " << std::hex << rt->GetPixel(p.x, p.y);
    }
    EXPECT_FALSE(Near(rt->GetPixel(64, 16), c.r, c.g, c.b)) << "only the edge";
  }
}

TEST_F(ControlsSkins, TheTileModeChangesNothingVisible) {
  auto repeat = Face(R"(<buttonex colorUp="#00AD59" colorDown="#00CC69" cornerPercent="0.5"/>)");
  auto mirror = Face(R"(<buttonex colorUp="#00AD59" colorDown="#00CC69" cornerPercent="0.5" tilemode="mirror"/>)");
  // Makes sure that the attribute was read; otherwise the comparison below would pass with two
  // equal skins.
  EXPECT_EQ(mirror->GetTileMode(), SSkinButtonEx::Mirror);
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_EQ(controlstest::DiffBox(DrawFrame(repeat, frame), DrawFrame(mirror, frame)), CRect()) << frame;
  }
}

TEST_F(ControlsSkins, TheVerticalBarCutsThumbAndRailFromItsPicture) {
  auto* bar = dynamic_cast<SSkinVScrollbar*>(GETSKIN(L"skin_vertical_scrollbar", 100));
  ASSERT_NE(bar, nullptr);  // "states" 3 on a 30 x 40 picture
  EXPECT_FALSE(bar->HasArrow());
  // The width of one column: 30 / 3.
  EXPECT_EQ(bar->GetIdealSize(), 10);
  // The state picks the column and the part picks the row, in cells of 10 x 20. A hovered page
  // part is column 1 of the lower row, so (10, 20, 20, 40).
  struct Case {
    int part, state;
    CRect want;
  } cases[] = {
      {SB_THUMBTRACK, SBST_PUSHDOWN, CRect(20, 0, 30, 20)},
      {SB_PAGEUP, SBST_HOVER, CRect(10, 20, 20, 40)},
      {SB_PAGEDOWN, SBST_NORMAL, CRect(0, 20, 10, 40)},
      {SB_THUMBTRACK, SBST_INACTIVE, CRect(0, 0, 10, 20)},  // no inactive column: the normal one
      {SB_THUMBTRACK, SBST_DISABLE, CRect(0, 0, 10, 20)},   // no fourth column in this picture
      {4, SBST_HOVER, CRect(10, 0, 20, 20)},                // any other part: the upper row
      {SB_LINEUP, SBST_NORMAL, CRect()},
      {SB_LINEDOWN, SBST_NORMAL, CRect()},
      {SB_CORNOR, SBST_NORMAL, CRect()},
      {SB_THUMBGRIPPER, SBST_NORMAL, CRect()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar->GetPartRect(c.part, c.state, true), c.want) << "part " << c.part << " state " << c.state;
  }
  for (int part : {0, 1, 2, 3, 4, 5, 10, 11}) {
    EXPECT_EQ(bar->GetPartRect(part, SBST_NORMAL, false), CRect()) << "a horizontal bar gets nothing, part " << part;
  }
  // Drawn: the hovered thumb is green, the pushed rail dark blue.
  auto rt = Target(10, 30);
  CRect thumb(0, 0, 10, 10), rail(0, 10, 10, 30);
  bar->DrawPart(rt, &thumb, SB_THUMBTRACK, SBST_HOVER, true, 255);
  bar->DrawPart(rt, &rail, SB_PAGEDOWN, SBST_PUSHDOWN, true, 255);
  EXPECT_TRUE(Near(rt->GetPixel(5, 5), 0, 255, 0));
  // Column 2 is the blue one, and the rails have half the thumbs' brightness: 255 / 2 is 127.
  EXPECT_TRUE(Near(rt->GetPixel(5, 20), 0, 0, 127));
  CRect wide(0, 0, 10, 10);
  // Wipes the green thumb drawn before. Without this the pixel read below couldn't show whether
  // the horizontal call drew anything.
  rt->ClearRect(&wide, 0);
  bar->DrawPart(rt, &wide, SB_THUMBTRACK, SBST_HOVER, false, 255);
  EXPECT_EQ(rt->GetPixel(5, 5), 0u) << "nothing for a horizontal bar";
}

TEST_F(ControlsSkins, TheVerticalBarDrawsThumbAndRailFromTheColumnOfEachState) {
  // "states" 3 on a 30 x 40 picture: thumbs red, green, blue above rails of the same, darker.
  auto make = [](const char* xml) { return SkinFromXml<SSkinVScrollbar>(xml); };
  struct Bar {
    const wchar_t* png;
    SAutoRefPtr<SSkinVScrollbar> skin;
    // The column expected for the inactive state: the normal one, 0, without "hasInactive", and
    // the last of the three, 2, with it.
    int inactiveColumn;
  } bars[] = {{L"vscrollbar_columns", make(R"(<vscrollbar src="IMG:scroll" states="3"/>)"), 0},
              {L"vscrollbar_columns_inactive", make(R"(<vscrollbar src="IMG:scroll" states="3" hasInactive="1"/>)"), 2}};
  const int thumb[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const int states[] = {SBST_NORMAL, SBST_HOVER, SBST_PUSHDOWN, SBST_DISABLE, SBST_INACTIVE};
  for (const Bar& bar : bars) {
    auto rt = Target(5 * 12, 60);
    for (int i = 0; i < 5; ++i) {
      // Each state gets a strip 10 wide with a gap of 2, so state 4 covers x 48 to 58, and its
      // middle is read at 53.
      CRect t(i * 12, 0, i * 12 + 10, 20), rail(i * 12, 20, i * 12 + 10, 60);
      bar.skin->DrawPart(rt, &t, SB_THUMBTRACK, states[i], true, 255);
      bar.skin->DrawPart(rt, &rail, SB_PAGEDOWN, states[i], true, 255);
    }
    Save(rt, bar.png);
    for (int i = 0; i < 5; ++i) {
      // No fourth column in this picture: disabled draws the normal one.
      const int column = states[i] == SBST_INACTIVE ? bar.inactiveColumn : states[i] == SBST_DISABLE ? 0 : states[i];
      // Normal, hover and pushed serve as column numbers themselves. The other two states are
      // mapped first, which keeps the index within the three rows of this table.
      const int* c = thumb[column];
      EXPECT_TRUE(Near(rt->GetPixel(i * 12 + 5, 10), c[0], c[1], c[2])) << bar.png << " thumb of state " << states[i];
      EXPECT_TRUE(Near(rt->GetPixel(i * 12 + 5, 40), c[0] / 2, c[1] / 2, c[2] / 2)) << bar.png << " rail of state " << states[i];
    }
  }
}

TEST_F(ControlsSkins, TheVerticalBarsInactiveColumnAndDefaults) {
  auto make = [](const char* xml) { return SkinFromXml<SSkinVScrollbar>(xml); };
  // With "hasInactive" the inactive look is the picture's last column.
  auto inactive = make(R"(<vscrollbar src="IMG:scroll" states="3" hasInactive="1"/>)");
  // In a picture of three columns this is also the pushed thumb's cell, as "hasInactive" adds no
  // column.
  EXPECT_EQ(inactive->GetPartRect(SB_THUMBTRACK, SBST_INACTIVE, true), CRect(20, 0, 30, 20));
  EXPECT_EQ(inactive->GetPartRect(SB_PAGEUP, SBST_INACTIVE, true), CRect(20, 20, 30, 40));
  // Four columns unless the skin says otherwise.
  auto four = make(R"(<vscrollbar src="IMG:scroll"/>)");
  EXPECT_EQ(four->GetStates(), 4);
  // 30 / 4 is cut to 7, so column 2 runs from 14 to 21 and the picture's last two pixels belong to
  // no column.
  EXPECT_EQ(four->GetIdealSize(), 7);
  EXPECT_EQ(four->GetPartRect(SB_THUMBTRACK, SBST_PUSHDOWN, true), CRect(14, 0, 21, 20));
  // Without a picture: no size and no parts.
  SSkinVScrollbar empty;
  EXPECT_EQ(empty.GetIdealSize(), 0);
  EXPECT_EQ(empty.GetPartRect(SB_THUMBTRACK, SBST_NORMAL, true), CRect());
}

}  // namespace
