// Skins of the kit: pictures drawn at twice their size, scroll-bar parts and the checked marks.
#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::IsColor;

// Builds skins straight from XML text, without a host or the skin pool, so that a test can choose
// the attributes it needs.
class KitSkinParts : public kittest::KitTest {
 protected:
  // A skin of that class made from attributes given as XML text.
  SAutoRefPtr<ISkinObj> Make(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml)) << xml;
    SAutoRefPtr<ISkinObj> skin;
    // The tag name picks the class. Attach takes over the reference that comes with the new object
    // and adds none. For an unknown tag the result stays null, and callers that check it stop
    // there.
    skin.Attach(kit->app->CreateSkinByName(XmlW(doc.first_child().name())));
    // The attributes are read from the same element, so the document has to live until this
    // returns.
    if (skin) skin->InitFromXml(doc.first_child());
    return skin;
  }
  SAutoRefPtr<IRenderTarget> Target(int w, int h) {
    SAutoRefPtr<IRenderTarget> rt;
    EXPECT_TRUE(kit->factory->CreateRenderTarget(&rt, w, h));
    return rt;
  }
};

TEST_F(KitSkinParts, APictureDrawnAtTwiceItsSizeMeasuresHalfItsPixels) {
  // states4: four 10 x 10 frames, red, green, blue, yellow.
  auto skin = Make(R"(<imglist src="IMG:states4" states="4" srcScale="200"/>)");
  ASSERT_NE(skin, nullptr);
  // 10 picture pixels * 100 / 200 = 5.
  EXPECT_EQ(CSize(skin->GetSkinSize()), CSize(5, 5));
  SAutoRefPtr<ISkinObj> big;
  big.Attach(skin->Scale(150));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(CSize(big->GetSkinSize()), CSize(8, 8)) << "10 picture pixels at 150 of 200, rounded";
  SAutoRefPtr<ISkinObj> twice;
  twice.Attach(skin->Scale(200));
  EXPECT_EQ(CSize(twice->GetSkinSize()), CSize(10, 10)) << "at its own scale a picture pixel is a pixel";

  auto rt = Target(10, 10);
  CRect rc(0, 0, 5, 5);
  // Index 1 is the second frame, green. The box ends before column 5, so (6, 6) shows whether the
  // frame was drawn at its full 10 pixels by mistake.
  skin->DrawByIndex(rt, &rc, 1);
  EXPECT_TRUE(IsColor(rt, 2, 2, 0, 255, 0, 0)) << "the frame is drawn into the half-size box";
  EXPECT_EQ(rt->GetPixel(6, 6), 0u);

  // The nine-grid margins shrink with the picture: a 10-pixel frame of a 2x picture is 5 pixels.
  auto nine = Make(R"(<imglist src="IMG:nine" margin="10,10,10,10" srcScale="200"/>)");
  auto nrt = Target(60, 40);
  CRect all(0, 0, 60, 40);
  nine->DrawByIndex(nrt, &all, 0);
  EXPECT_TRUE(IsColor(nrt, 30, 3, 255, 0, 0, 0));
  // Row 6 tells the two cases apart: with margins of 5 it is in the blue centre, with unscaled
  // margins of 10 it would still be in the red frame.
  EXPECT_TRUE(IsColor(nrt, 30, 6, 0, 0, 255, 0));

  SSkinImgList plain;
  // Zero and a number with trailing text are both refused, and the value stays at its default of
  // 100. Sizes are divided by it, so zero must not get in.
  EXPECT_EQ(plain.SetAttribute(L"srcScale", L"0", TRUE), E_INVALIDARG);
  EXPECT_EQ(plain.SetAttribute(L"srcScale", L"2x", TRUE), E_INVALIDARG);
  EXPECT_EQ(plain.GetSrcScale(), 100);
}

TEST_F(KitSkinParts, ACopyForAnotherScaleSharesTheDecodedPictureOfItsOwnSource) {
  auto skin = Make(R"(<imglist src="IMG:states4" states="4"/>)");
  ASSERT_NE(skin, nullptr);
  auto* own = static_cast<SSkinImgList*>(skin.get());
  SAutoRefPtr<ISkinObj> big;
  big.Attach(skin->Scale(150));
  ASSERT_NE(big, nullptr);
  auto* copy = static_cast<SSkinImgList*>(big.get());
  // Compares pointers, not pixels: the copy has to hold the same image object.
  EXPECT_EQ(copy->GetImage(), own->GetImage()) << "the same pixels, not decoded a second time";
  auto rt = Target(15, 15);
  CRect rc(0, 0, 15, 15);
  big->DrawByIndex(rt, &rc, 2);
  EXPECT_TRUE(IsColor(rt, 7, 7, 0, 0, 255, 0)) << "the copy draws its frames from the shared picture";

  // A picture set in place of the defined one is not the definition's: the copy loads its source.
  SAutoRefPtr<ISkinObj> other = Make(R"(<imglist src="IMG:nine"/>)");
  // Changes the image but not the source attribute, so the skin now shows something its definition
  // does not describe.
  own->SetImage(static_cast<SSkinImgList*>(other.get())->GetImage());
  SAutoRefPtr<ISkinObj> again;
  again.Attach(skin->Scale(150));
  auto* loaded = static_cast<SSkinImgList*>(again.get())->GetImage();
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, own->GetImage());
  // The size shows which picture was loaded: states4 is 40 x 10, while the one set by hand is 30 x
  // 30.
  EXPECT_EQ(CSize(loaded->Width(), loaded->Height()), CSize(40, 10)) << "states4, four 10 x 10 frames";
}

TEST_F(KitSkinParts, ScrollBarPartsAreCellsOfTheStateAndPartGrid) {
  // nine: 30 x 30; three state columns of 10, four part rows of 7 (five of 6 with a gripper).
  auto skin = Make(R"(<scrollbar src="IMG:nine" states="3" hasInactive="1"/>)");
  ASSERT_NE(skin, nullptr);
  EXPECT_TRUE(skin->IsClass(L"scrollbar"));
  EXPECT_TRUE(skin->IsClass(L"imglist"));
  auto* bar = static_cast<SSkinScrollbar*>(skin.get());
  EXPECT_TRUE(bar->HasArrow());
  // The width of one column: 30 pixels / 3 states.
  EXPECT_EQ(bar->GetIdealSize(), 10);
  struct Case {
    int part, state;
    CRect want;
  } cases[] = {
      {SB_LINEUP, SBST_NORMAL, CRect(0, 0, 10, 7)},
      {SB_LINEDOWN, SBST_HOVER, CRect(10, 7, 20, 14)},
      {SB_PAGEUP, SBST_PUSHDOWN, CRect(20, 14, 30, 21)},
      {SB_PAGEDOWN, SBST_NORMAL, CRect(0, 14, 10, 21)},
      {SB_THUMBTRACK, SBST_HOVER, CRect(10, 21, 20, 28)},
      {SB_THUMBTRACK, SBST_INACTIVE, CRect(20, 21, 30, 28)},  // the last column
      {SB_THUMBTRACK, SBST_DISABLE, CRect(0, 21, 10, 28)},    // no such column: the normal one
      {SB_THUMBGRIPPER, SBST_NORMAL, CRect()},
      {SB_CORNOR, SBST_NORMAL, CRect()},
  };
  for (const Case& c : cases) {
    // The state picks the column and the part picks the row, in the order line up, line down,
    // rail, thumb. Rows are 30 / 4 = 7 high, rounded down, which leaves the last two pixel rows
    // unused. The rail for the pushed state is column 2, row 2: (20, 14, 30, 21). Page up and page
    // down share the rail row, and parts without a cell give an empty rectangle.
    EXPECT_EQ(bar->GetPartRect(c.part, c.state, true), c.want) << "part " << c.part << " state " << c.state;
  }
  auto grip = Make(R"(<scrollbar src="IMG:nine" states="3" hasGripper="1"/>)");
  auto* gbar = static_cast<SSkinScrollbar*>(grip.get());
  // With a gripper there are five rows of 30 / 5 = 6: the thumb is row 3, from 18 to 24, and the
  // gripper row 4, from 24 to 30.
  EXPECT_EQ(gbar->GetPartRect(SB_THUMBGRIPPER, SBST_HOVER, false), CRect(10, 24, 20, 30));
  EXPECT_EQ(gbar->GetPartRect(SB_THUMBTRACK, SBST_INACTIVE, false), CRect(0, 18, 10, 24)) << "no inactive column";

  // A part is drawn from its cell: the rail cell of the middle column lies in the red frame.
  auto rt = Target(10, 10);
  CRect rc(0, 0, 10, 10);
  // This cell is (0, 0, 10, 7), all within the picture's red border; it is stretched to fill the
  // 10 x 10 box.
  bar->DrawPart(rt, &rc, SB_LINEUP, SBST_NORMAL, true, 255);
  EXPECT_TRUE(IsColor(rt, 5, 5, 255, 0, 0, 0));
  rt->ClearRect(&rc, 0);
  // This cell is (10, 14, 20, 21), inside the blue centre.
  bar->DrawPart(rt, &rc, SB_PAGEUP, SBST_HOVER, true, 255);
  EXPECT_TRUE(IsColor(rt, 5, 5, 0, 0, 255, 0)) << "the centre of the picture";
  rt->ClearRect(&rc, 0);
  // The part has no cell, so nothing may be drawn. The clear before it makes any stray pixel
  // visible.
  bar->DrawPart(rt, &rc, SB_CORNOR, SBST_NORMAL, true, 255);
  EXPECT_EQ(rt->GetPixel(5, 5), 0u);
}

TEST_F(KitSkinParts, TheBuiltInMarksShowTheCheckedStateWhenDrawnByState) {
  ISkinObj* mark = GETSKIN(L"_skin.sys.checkbox", 100);
  ASSERT_NE(mark, nullptr);
  struct Case {
    DWORD state;
    int frame;
  } cases[] = {
      {WndState_Normal, 0}, {WndState_Hover, 1}, {WndState_PushDown, 2}, {WndState_Disable, 3},
      {WndState_Check, 4},  {WndState_Check | WndState_Hover, 5},         {WndState_Check | WndState_PushDown, 6},
      {WndState_Check | WndState_Disable, 7},
  };
  // The unchecked frames come first, as normal, hover, pushed and disabled; the checked ones
  // repeat that order from 4. Checked and hover is therefore 4 + 1 = 5.
  for (const Case& c : cases) EXPECT_EQ(mark->State2Index(c.state), c.frame) << "state " << c.state;
  // With a single frame, a state beyond it must fall back to index 0 and not point past the
  // picture.
  EXPECT_EQ(GETSKIN(L"_skin.sys.focuscheckbox", 100)->State2Index(WndState_Check), 0) << "one frame only";

  auto rt = Target(16, 16);
  CRect rc(0, 0, 16, 16);
  mark->DrawByState(rt, &rc, WndState_Normal);
  EXPECT_TRUE(IsColor(rt, 8, 8, 0xFF, 0xFF, 0xFF, 0)) << "an empty box";
  // Drawn over the empty box without clearing, so the exact colour also shows that the mark is
  // opaque at its centre.
  mark->DrawByState(rt, &rc, WndState_Check);
  EXPECT_TRUE(IsColor(rt, 8, 8, 0x1E, 0x6F, 0xD0, 0)) << "the check mark";
}

}  // namespace
