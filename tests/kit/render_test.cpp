// The render target and the skins, checked pixel by pixel off-screen.
#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::IsColor;
using kittest::PixelAt;

// Supplies blank targets of a chosen size and a way to measure where ink landed. The tests draw in
// logical coordinates and read pixels back in the target's own, so a viewport shift shows up as a
// different pixel position.
class KitRender : public kittest::KitTest {
 protected:
  // A failed creation is recorded but does not stop the test, because a fatal ASSERT cannot be
  // used in a function that returns a value. The caller then goes on with whatever pointer it was
  // handed.
  SAutoRefPtr<IRenderTarget> Target(int w, int h) {
    SAutoRefPtr<IRenderTarget> rt;
    EXPECT_TRUE(kit->factory->CreateRenderTarget(&rt, w, h));
    return rt;
  }
  // Bounding box of the pixels that are not fully transparent.
  static CRect Inked(IRenderTarget* rt) {
    CSize sz = rt->GetSize();
    // The box starts inside out, so the first inked pixel sets all four sides. On a blank 200 x 60
    // target it stays (200, 60, -1, -1), which IsRectEmpty reports as empty.
    CRect box(sz.cx, sz.cy, -1, -1);
    for (int y = 0; y < sz.cy; ++y) {
      for (int x = 0; x < sz.cx; ++x) {
        // Alpha is the top byte of the pixel, so the shift leaves zero for a fully transparent
        // one.
        if (rt->GetPixel(x, y) >> 24) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          // Right and bottom are exclusive: a single inked pixel at (3, 4) gives the box (3, 4, 4,
          // 5).
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
      }
    }
    return box;
  }
};

TEST_F(KitRender, FillsArePixelExactPremultipliedAndFollowViewportAndClip) {
  auto rt = Target(40, 30);
  // The right and bottom edges are exclusive, so (19, 14) is the last red pixel, while column 20
  // and row 15 stay untouched.
  CRect rc(10, 5, 20, 15);
  rt->FillSolidRect(&rc, RGBA(255, 0, 0, 255));
  EXPECT_TRUE(IsColor(rt, 10, 5, 255, 0, 0, 0));
  EXPECT_TRUE(IsColor(rt, 19, 14, 255, 0, 0, 0));
  EXPECT_EQ(rt->GetPixel(9, 5), 0u);
  EXPECT_EQ(rt->GetPixel(20, 5), 0u);
  EXPECT_EQ(rt->GetPixel(10, 15), 0u);

  // Half-transparent red is stored premultiplied.
  CRect half(0, 20, 5, 25);
  // Premultiplied red is 255 * 128 / 255 = 128, so the red channel reads the same as the alpha and
  // not 255.
  rt->FillSolidRect(&half, RGBA(255, 0, 0, 128));
  kittest::Argb p = PixelAt(rt, 2, 22);
  EXPECT_NEAR(p.a, 128, 1);
  EXPECT_NEAR(p.r, 128, 1);

  // Logical coordinates move with the viewport; drawing stays inside the clip.
  rt->SetViewportOrg(CPoint(25, 0));
  // The clip is pushed after the viewport has moved and is logical too: (0, 0, 5, 5) lands on
  // target columns 25 to 29 and rows 0 to 4. The 10 x 10 fill is cut to that, which leaves (30, 0)
  // and (25, 5) blank.
  CRect clip(0, 0, 5, 5);
  rt->PushClipRect(&clip);
  CRect big(0, 0, 10, 10);
  rt->FillSolidRect(&big, RGBA(0, 0, 255, 255));
  rt->PopClip();
  EXPECT_TRUE(IsColor(rt, 25, 0, 0, 0, 255, 0));
  EXPECT_TRUE(IsColor(rt, 29, 4, 0, 0, 255, 0));
  EXPECT_EQ(rt->GetPixel(30, 0), 0u);
  EXPECT_EQ(rt->GetPixel(25, 5), 0u);
  // Clearing replaces pixels where a fill would blend: filling with a fully transparent colour
  // would leave the blue in place. The rectangle is still logical, so it reaches target column 25.
  rt->ClearRect(&big, 0);
  EXPECT_EQ(rt->GetPixel(25, 0), 0u);
}

TEST_F(KitRender, UnstretchedPicturesShowOpaquePixelsAsTheyAreAndBlendTheOthersInsideTheClip) {
  // Left half opaque green, right half half-transparent red.
  auto pic = Target(20, 10);
  CRect left(0, 0, 10, 10), right(10, 0, 20, 10);
  pic->FillSolidRect(&left, RGBA(0, 255, 0, 255));
  pic->FillSolidRect(&right, RGBA(255, 0, 0, 128));
  struct Case {
    const char* name;
    CRect src;
    CPoint at;
    CRect clip;
  };
  // The picture changes from green to red at its column 10. For a part starting at picture column
  // 5 and drawn at x = 12, that edge falls on target column 17, so a clip ending at 17 shows green
  // alone, one starting at 18 shows red alone, and 15 to 19 shows both.
  const Case cases[] = {
      {"all of it, unclipped", CRect(0, 0, 20, 10), CPoint(5, 5), CRect(0, 0, 40, 30)},
      {"all of it, clipped to its opaque half", CRect(0, 0, 20, 10), CPoint(5, 5), CRect(7, 6, 15, 30)},
      {"a part, clipped to its opaque pixels", CRect(5, 2, 20, 10), CPoint(12, 8), CRect(0, 0, 17, 30)},
      {"a part, clipped to its half-transparent pixels", CRect(5, 2, 20, 10), CPoint(12, 8), CRect(18, 9, 40, 30)},
      {"a part, clipped across both", CRect(5, 2, 20, 10), CPoint(12, 8), CRect(15, 0, 19, 30)},
      {"its half-transparent half, left of where it lies in the picture", CRect(10, 0, 20, 10), CPoint(2, 5),
       CRect(0, 0, 10, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rt = Target(40, 30);
    CRect all(0, 0, 40, 30);
    // An opaque blue ground makes a skipped pixel, a copied one and a blended one three different
    // colours, and keeps the expected alpha at 255.
    rt->FillSolidRect(&all, RGBA(0, 0, 255, 255));
    // The destination takes the size of the source part, so nothing is stretched.
    CRect dst(c.at, c.src.Size());
    rt->PushClipRect(&c.clip);
    rt->DrawBitmapEx(&dst, pic->GetBitmap(), &c.src, 0xFF);
    rt->PopClip();
    int wrong = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        // The expected result is worked out per pixel from the two rectangles. PtInRect leaves out
        // the right and bottom edges, as the drawing must.
        const bool drawn = dst.PtInRect(CPoint(x, y)) && c.clip.PtInRect(CPoint(x, y));
        // Maps a target column back to its picture column. With src.left 5 and at.x 12, x = 16
        // gives 9, still green, and x = 17 gives 10, the first red one. Red then keeps 128 and
        // lets 127 of the blue through.
        const bool green = drawn && c.src.left + x - c.at.x < 10;
        // Red at alpha 128 over opaque blue.
        const bool ok = !drawn ? IsColor(rt, x, y, 0, 0, 255, 0)
                        : green ? IsColor(rt, x, y, 0, 255, 0, 0)
                                : IsColor(rt, x, y, 128, 0, 127, 2);
        // Only the first wrong pixel is named; the rest are counted, so a broken case does not
        // print up to 1200 failures.
        if (!ok && wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// A stretched picture of one colour: opaque, it covers exactly its destination inside the clip with
// that colour; half-transparent, or drawn at half alpha, it is blended over what is there.
TEST_F(KitRender, StretchedPicturesOfOneColourCoverTheirDestinationInsideTheClip) {
  // Half-transparent blue over white leaves 255 * 127 / 255 = 127 of red and green, and blue adds
  // up to 128 + 127 = 255. Opaque red drawn at alpha 128 works out the same way. The opaque case
  // has no blending to round, hence its tolerance of 0.
  struct Case {
    COLORREF picture;
    BYTE alpha;
    int r, g, b, a;  // the expected pixel inside the destination, over opaque white
    int tol;
  } cases[] = {{RGBA(17, 26, 46, 255), 255, 17, 26, 46, 255, 0},
               {RGBA(0, 0, 255, 128), 255, 127, 127, 255, 255, 2},
               {RGBA(255, 0, 0, 255), 128, 255, 127, 127, 255, 2}};
  for (const Case& c : cases) {
    auto pic = Target(4, 3);
    CRect all(0, 0, 4, 3);
    pic->ClearRect(&all, c.picture);
    // From a 4 x 3 picture these enlarge both sides, shrink both, and keep the width while
    // stretching the height. The first spans columns 5 to 41 and so is also cut by the clip at
    // column 30.
    for (CSize size : {CSize(37, 23), CSize(2, 2), CSize(4, 9)}) {
      auto rt = Target(60, 40);
      CRect canvas(0, 0, 60, 40), dst(5, 6, 5 + size.cx, 6 + size.cy), clip(0, 0, 30, 40);
      rt->ClearRect(&canvas, RGBA(255, 255, 255, 255));
      rt->PushClipRect(&clip);
      rt->DrawBitmapEx(&dst, pic->GetBitmap(), &all, c.alpha);
      rt->PopClip();
      CRect inside;
      inside.IntersectRect(dst, clip);
      int wrong = 0, outside = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
          const kittest::Argb p = PixelAt(rt, x, y);
          if (inside.PtInRect(CPoint(x, y))) {
            // The comparison adds one per pixel, however many channels are off. Alpha has no
            // tolerance: over an opaque ground it must stay exactly 255.
            wrong += std::abs(p.r - c.r) > c.tol || std::abs(p.g - c.g) > c.tol || std::abs(p.b - c.b) > c.tol ||
                     p.a != c.a;
          } else {
            // Pixels outside must be exactly the white they were, which catches a stretch that
            // bleeds past its edge or the clip.
            outside += !(p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255);
          }
        }
      }
      EXPECT_EQ(wrong, 0) << std::hex << c.picture << std::dec << " alpha " << int{c.alpha} << " at " << size.cx
                          << "x" << size.cy;
      EXPECT_EQ(outside, 0) << std::hex << c.picture << std::dec << " at " << size.cx << "x" << size.cy;
    }
  }
}

TEST_F(KitRender, RoundedRectanglesLimitTheirRadiiAndGradientsReachTheirEnds) {
  auto rt = Target(100, 40);
  CRect pill(0, 0, 100, 40);
  // The radii are cut to half the height, 20. Pixel (1, 1) is then about 26 from the arc's centre
  // at (20, 20) and stays blank, while (50, 2) lies on the straight stretch between the curves.
  rt->FillSolidRoundRect(&pill, POINT{58, 58}, RGBA(0x4A, 0x4A, 0x4A, 255));  // 58 on 40: half circles
  EXPECT_EQ(PixelAt(rt, 1, 1).a, 0) << "corner outside the half circle";
  EXPECT_EQ(PixelAt(rt, 98, 38).a, 0);
  EXPECT_TRUE(IsColor(rt, 1, 20, 0x4A, 0x4A, 0x4A));
  EXPECT_TRUE(IsColor(rt, 50, 2, 0x4A, 0x4A, 0x4A)) << "straight top edge between the half circles";

  auto g = Target(100, 20);
  CRect all(0, 0, 100, 20);
  // With the last flag false the colours run from left to right. Colours are taken at pixel
  // centres, so column 0 is already half a pixel into the gradient and column 50 a little past the
  // middle; the tolerances allow for that.
  g->GradientFill2(&all, POINT{0, 0}, RGBA(255, 0, 0, 255), RGBA(0, 0, 255, 255), false);
  EXPECT_TRUE(IsColor(g, 0, 10, 255, 0, 0, 6));
  EXPECT_TRUE(IsColor(g, 99, 10, 0, 0, 255, 6));
  EXPECT_TRUE(IsColor(g, 50, 10, 128, 0, 128, 8));
  // Without this the half-alpha gradient would blend over the opaque one and the alpha would read
  // 255, not 128.
  g->ClearRect(&all, 0);
  // With the flag true the colours run from top to bottom, and the extra argument scales the whole
  // gradient. Full green at the top is therefore stored as about 128, premultiplied.
  g->GradientFill2(&all, POINT{0, 0}, RGBA(0, 255, 0, 255), RGBA(0, 0, 0, 255), true, 128);
  EXPECT_NEAR(PixelAt(g, 50, 0).a, 128, 2) << "gradient at half alpha";
  EXPECT_NEAR(PixelAt(g, 50, 0).g, 128, 8);
  EXPECT_NEAR(PixelAt(g, 50, 19).g, 0, 16);
}

TEST_F(KitRender, BlendingAnotherTargetHonoursAlphaAndSourceIn) {
  auto src = Target(20, 20);
  CRect all(0, 0, 20, 20);
  src->FillSolidRect(&all, RGBA(255, 0, 0, 255));

  auto dst = Target(20, 20);
  dst->FillSolidRect(&all, RGBA(0, 0, 255, 255));
  // Over an opaque destination the result stays opaque: alpha is 128 + 127 = 255, with red 128 and
  // blue 127.
  dst->AlphaBlend(&all, src, &all, 128);
  kittest::Argb p = PixelAt(dst, 10, 10);
  EXPECT_EQ(p.a, 255);
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_NEAR(p.b, 127, 1);

  // A round mask, then the source kept only where the mask is opaque.
  auto mask = Target(20, 20);
  mask->FillSolidRoundRect(&all, POINT{10, 10}, RGBA(0xBA, 0xB3, 0x99, 255));
  // In this mode the result is the source multiplied by the alpha already in the target. The
  // mask's own colour drops out: the blank corner stays blank and the opaque centre becomes pure
  // red. The mask has to be drawn before the mode is set, or it would be multiplied by an empty
  // target.
  mask->SetXfermode(kSrcIn_Mode);
  mask->AlphaBlend(&all, src, &all, 255);
  EXPECT_EQ(PixelAt(mask, 0, 0).a, 0);
  EXPECT_TRUE(IsColor(mask, 10, 10, 255, 0, 0, 0));

  // Offsets: each side is addressed through its own viewport.
  auto off = Target(40, 40);
  // Logical 110 minus 100 is target column 10, and on the source side 50 minus 50 is column 0. The
  // two offsets differ, so using one side's viewport for the other would miss the square that ends
  // at (29, 29).
  off->SetViewportOrg(CPoint(-100, -100));
  CRect at(110, 110, 130, 130);
  src->SetViewportOrg(CPoint(-50, -50));
  CRect srcAt(50, 50, 70, 70);
  off->AlphaBlend(&at, src, &srcAt, 255);
  EXPECT_TRUE(IsColor(off, 10, 10, 255, 0, 0, 0));
  EXPECT_TRUE(IsColor(off, 29, 29, 255, 0, 0, 0));
  EXPECT_EQ(off->GetPixel(30, 30), 0u);
}

TEST_F(KitRender, TextUsesAnInstalledCjkFaceAndStaysInsideItsRectangle) {
  SAutoRefPtr<IFont> missing;
  ASSERT_TRUE(kit->factory->CreateFont(&missing, FontDesc{L"No Such Face", 16, 400, false, false, false}));
  EXPECT_TRUE(missing->FamilyName() == L"Noto Sans CJK SC") << "a missing face falls back to a CJK face";
  // The default face: installed, substituted by the system, or replaced by the fallback.
  SAutoRefPtr<IFont> font;
  ASSERT_TRUE(kit->factory->CreateFont(&font, FontDesc{L"微软雅黑", 16, 400, false, false, false}));

  auto rt = Target(200, 60);
  rt->SelectObject(font);
  rt->SetTextColor(RGBA(255, 255, 255, 255));
  CRect rc(20, 10, 120, 40);
  const wchar_t* text = L"中文字样 Tallisko 安装程序的一段很长的说明文字";
  rt->DrawText(text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  // The sides must hold exactly, since the ellipsis has to shorten the text to the rectangle's
  // width. Above and below, two pixels are allowed for glyphs that reach past their line.
  CRect ink = Inked(rt);
  EXPECT_FALSE(ink.IsRectEmpty()) << "something was drawn";
  EXPECT_GE(ink.left, rc.left);
  EXPECT_LE(ink.right, rc.right) << "the ellipsis keeps the text inside";
  EXPECT_GE(ink.top, rc.top - 2);
  EXPECT_LE(ink.bottom, rc.bottom + 2);

  // Two different ideographs do not render as the same box, nor as the box of a missing glyph.
  auto glyph = [&](const wchar_t* ch) {
    // Every glyph gets its own blank target and the same position, so any difference in pixels
    // comes from its shape.
    auto t = Target(40, 40);
    t->SelectObject(font);
    t->SetTextColor(RGBA(0, 0, 0, 255));
    t->TextOut(4, 4, ch, 1);
    return t;
  };
  auto differ = [](IRenderTarget* a, IRenderTarget* b) {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) n += a->GetPixel(x, y) != b->GetPixel(x, y);
    return n;
  };
  // U+E000 is a private-use code point, which stands in here for a character without a glyph. If
  // the font lacked the ideographs, both would come out as the same box and the counts would drop
  // to about zero.
  auto zhong = glyph(L"中"), wen = glyph(L"文"), none = glyph(L"\xE000");
  EXPECT_GT(differ(zhong, wen), 20);
  EXPECT_GT(differ(zhong, none), 20);

  SIZE one{}, two{};
  ASSERT_TRUE(rt->MeasureText(L"安装", -1, &one));
  ASSERT_TRUE(rt->MeasureText(L"安装安装", -1, &two));
  EXPECT_GT(one.cx, 20);
  // The width must grow with the text: four ideographs measure twice as much as two, give or take
  // rounding.
  EXPECT_NEAR(two.cx, 2 * one.cx, 2);
}

TEST_F(KitRender, SkinsDrawTheirFramesByState) {
  auto host = kittest::HostFromXml(R"(<SOUI width="240" height="120"><root>
      <window name="states" pos="0,0,@20,@20" skin="skin_states"/>
      <window name="nine" pos="30,0,@100,@60" skin="skin_nine"/>
      <window name="color" pos="140,0,@20,@20" skin="skin_color"/>
      <window name="half" pos="170,0,@8,@8" skin="skin_half"/>
      <window name="btn" pos="0,70,@120,@36" skin="skin_btn"/>
    </root></SOUI>)");
  SWindow* states = host->FindChildByName(L"states");
  SWindow* color = host->FindChildByName(L"color");
  // The checked row expects the pushed colours, as these skins have no frame of their own for it.
  // The last row sets two bits at once to show that disabled wins over hover.
  struct Case {
    DWORD state;
    int r, g, b;      // skin_states frame
    int cr, cg, cb;   // skin_color
  } cases[] = {
      {WndState_Normal, 255, 0, 0, 0, 255, 0},
      {WndState_Hover, 0, 255, 0, 0, 0, 255},
      {WndState_PushDown, 0, 0, 255, 255, 0, 0},
      {WndState_Check, 0, 0, 255, 255, 0, 0},
      {WndState_Disable | WndState_Hover, 255, 255, 0, 128, 128, 128},
  };
  for (const Case& c : cases) {
    // Sets the wanted bits and removes all the others, so no state is carried over from the
    // previous round.
    states->ModifyState(c.state, ~c.state);
    color->ModifyState(c.state, ~c.state);
    auto rt = kittest::Render(*host);
    EXPECT_TRUE(IsColor(rt, 10, 10, c.r, c.g, c.b, 0)) << "state " << c.state;
    EXPECT_TRUE(IsColor(rt, 150, 10, c.cr, c.cg, c.cb, 0)) << "state " << c.state;
  }
  auto rt = kittest::Render(*host, L"kit_skins");
  // Nine-grid: a 30 x 30 picture with a 10-pixel red frame stretched to 100 x 60 keeps its frame.
  EXPECT_TRUE(IsColor(rt, 30 + 5, 5, 255, 0, 0, 0));
  // Stretched as a whole, the picture would grow 60 / 30 = 2 times in height and its frame would
  // be 20 rows thick. Blue at row 12 proves that the top strip kept its 10 rows.
  EXPECT_TRUE(IsColor(rt, 30 + 50, 5, 255, 0, 0, 0));
  EXPECT_TRUE(IsColor(rt, 30 + 50, 12, 0, 0, 255, 0));
  EXPECT_TRUE(IsColor(rt, 30 + 50, 30, 0, 0, 255, 0));
  EXPECT_TRUE(IsColor(rt, 30 + 95, 55, 255, 0, 0, 0));
  // Column 12 and row 47 of the window are just inside the corner. A plain stretch would give a
  // left border of 33 columns and a bottom one from row 40, so this pixel would be red.
  EXPECT_TRUE(IsColor(rt, 30 + 12, 47, 0, 0, 255, 2));
  // A half-transparent picture stays half transparent.
  kittest::Argb h = PixelAt(rt, 174, 4);
  // The root has no background colour, so the alpha is that of the picture itself, and red is
  // premultiplied to match.
  EXPECT_NEAR(h.a, 128, 1);
  EXPECT_NEAR(h.r, 128, 1);
  // Button skin: a pill with a top-to-bottom gradient of its normal colours.
  EXPECT_EQ(PixelAt(rt, 1, 71).a, 0) << "rounded corner";
  // The button covers rows 70 to 105. Rows 72 and 104 are a little inside the gradient's ends,
  // which the tolerance of 10 takes in.
  EXPECT_TRUE(IsColor(rt, 60, 72, 0x00, 0xAD, 0x59, 10));
  EXPECT_TRUE(IsColor(rt, 60, 104, 0x00, 0xCC, 0x69, 10));
}

TEST_F(KitRender, SkinsAreMadeForTheScaleTheyAreUsedAt) {
  ISkinObj* base = GETSKIN(L"skin_states", 100);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->GetSkinSize().cx, 10);
  ISkinObj* big = GETSKIN(L"skin_states", 150);
  ASSERT_NE(big, nullptr);
  // A scaled skin is a separate object, so asking for 150 must not resize the one already in use
  // at 100.
  EXPECT_NE(big, base);
  EXPECT_EQ(big->GetScale(), 150);
  EXPECT_EQ(big->GetSkinSize().cx, 15);
  EXPECT_EQ(big->GetStates(), 4);
  EXPECT_EQ(GETSKIN(L"skin_states", 150), big) << "made once per scale";
  ISkinObj* mark = GETSKIN(L"_skin.sys.checkbox", 200);
  ASSERT_NE(mark, nullptr);
  // The mark is 16 pixels at scale 100, hence 32 at 200.
  EXPECT_EQ(mark->GetSkinSize().cx, 32);

  // The capture must exist before the lookup. An unknown name gives null and exactly one log entry
  // that mentions it.
  kittest::LogCapture log;
  EXPECT_EQ(GETSKIN(L"no_such_skin", 100), nullptr);
  EXPECT_EQ(log.Count(L"no_such_skin"), 1);
}

}  // namespace

namespace {

// A picture drawn at twice its layout size ("srcScale" 200): half its pixels at scale 100, and a
// nine-grid of it closes without seams between its pieces.
TEST_F(KitRender, PicturesForAHigherScaleShowAtTheirLayoutSize) {
  ISkinObj* at100 = GETSKIN(L"skin_nine_2x", 100);
  ISkinObj* at150 = GETSKIN(L"skin_nine_2x", 150);
  ASSERT_NE(at100, nullptr);
  ASSERT_NE(at150, nullptr);
  // The picture is 30 pixels wide at a source scale of 200: 30 * 100 / 200 = 15. At 150 it is
  // 22.5, rounded up to 23.
  EXPECT_EQ(at100->GetSkinSize().cx, 15);
  EXPECT_EQ(at150->GetSkinSize().cy, 23);
  EXPECT_EQ(GETSKIN(L"skin_nine_2x", 200)->GetSkinSize().cx, 30);

  for (int scale : {100, 150}) {
    auto host = kittest::HostFromXml(R"(<SOUI width="100" height="60"><root>
        <img pos="0,0,-0,-0" skin="skin_nine_2x"/></root></SOUI>)");
    host->SetScale(scale);
    auto rt = kittest::Render(*host, scale == 100 ? L"kit_nine_2x_100" : L"kit_nine_2x_150");
    CSize sz = rt->GetSize();
    // MulDiv rounds to the nearest: 5 at scale 100, and 7.5 becomes 8 at 150.
    const int frame = MulDiv(10, scale, 200);  // the red frame's width on screen
    int holes = 0;
    for (int y = 0; y < sz.cy; ++y) {
      // Nothing is painted behind the picture, so a gap between two of the nine pieces shows as a
      // pixel that is not opaque. Scale 150 is the harder case, because the margins come out as
      // fractions there.
      for (int x = 0; x < sz.cx; ++x) holes += PixelAt(rt, x, y).a != 255 ? 1 : 0;
    }
    EXPECT_EQ(holes, 0) << "scale " << scale;
    EXPECT_TRUE(IsColor(rt, frame / 2, sz.cy / 2, 255, 0, 0, 0)) << "scale " << scale;
    EXPECT_TRUE(IsColor(rt, sz.cx / 2, sz.cy / 2, 0, 0, 255, 0)) << "scale " << scale;
    EXPECT_TRUE(IsColor(rt, sz.cx - 1 - frame / 2, sz.cy - 1, 255, 0, 0, 0)) << "scale " << scale;
  }
}

TEST_F(KitRender, ObjectsSelectedBackStayAliveAcrossSelections) {
  auto rt = Target(20, 20);
  CRect rc(0, 0, 20, 20);
  for (int i = 0; i < 3; ++i) {
    // The pen of the previous round is held only by the target when this one replaces it.
    SAutoRefPtr<IPen> pen;
    ASSERT_TRUE(kit->factory->CreatePen(PS_SOLID, RGBA(255, 0, 0, 255), 1, &pen));
    // A raw pointer takes no reference, yet it is selected again below, so the target has to keep
    // a replaced object alive beyond this call. If the first round returns null, its pen stays
    // selected and becomes the old object of the next round, after its own smart pointer is gone.
    IRenderObj* old = rt->SelectObject(pen);
    rt->DrawRectangle(&rc);
    if (old) {
      EXPECT_EQ(rt->SelectObject(old), pen.get());
      rt->DrawRectangle(&rc);
    }
  }
  // A one-pixel line may settle on either of the first two columns, so both are accepted.
  EXPECT_TRUE(kittest::IsColor(rt, 0, 10, 255, 0, 0, 0) || kittest::IsColor(rt, 1, 10, 255, 0, 0, 0))
      << "the frame was stroked";
}

}  // namespace
