// Paths and their corner effect, stroked and filled shapes, bitmaps from files and scaled copies.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "kit/bitmap_file.h"
#include "kit/path.h"
#include "kit_fixture.h"
#include "test_env.h"

namespace {

using namespace SOUI;
using kittest::PixelAt;
using kittest::Target;

// Builds paths, strokes them onto small targets and reads single pixels back, so that geometry is
// checked both as points and as drawn coverage. The corner effect is tested on polylines directly
// and then through DrawPath. The bitmap test paints a picture, saves it as PNG, loads it again and
// scales the loaded copy. The expected pixels rely on the exact coordinates: moving a line by half
// a pixel changes its coverage.
class KitPaths : public kittest::KitTest {
 protected:
  SAutoRefPtr<IPath> NewPath() {
    SAutoRefPtr<IPath> path;
    // EXPECT is used because the ASSERT macros return without a value, which a function with a
    // return type cannot do.
    EXPECT_TRUE(kit->factory->CreatePath(&path));
    return path;
  }
  // Strokes the path with a pen of that style and width in white.
  SAutoRefPtr<IRenderTarget> Stroke(IPath* path, int style, int width, IPathEffect* effect = nullptr) {
    auto rt = Target(60, 60);
    SAutoRefPtr<IPen> pen;
    EXPECT_TRUE(kit->factory->CreatePen(style, RGBA(255, 255, 255, 255), width, &pen));
    rt->SelectObject(pen);
    rt->DrawPath(path, effect);
    return rt;
  }
};

TEST_F(KitPaths, APathMeasuresAndFlattensItsFigures) {
  auto path = NewPath();
  EXPECT_EQ(path->GetLength(), 0.f);
  path->LineTo(3, 4);  // a figure from the origin
  path->MoveTo(10, 10);
  path->LineTo(20, 10);
  path->LineTo(20, 30);
  path->AddCircle(0, 0, 5);
  // The line to (3, 4) counts 5, the open figure 10 + 20, and the circle of radius 5 its
  // circumference of about 31.4.
  EXPECT_NEAR(path->GetLength(), 5 + 10 + 20 + 2 * 3.14159265f * 5, 1e-3);
  std::vector<SPolyline> figures = path->Flatten();
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(figures[0].points.size(), 2u);
  EXPECT_EQ(figures[0].points[0].x, 0.f);
  EXPECT_FALSE(figures[1].closed);
  ASSERT_TRUE(figures[2].closed);
  for (size_t i = 0; i < figures[2].points.size(); ++i) {
    // The modulo pairs the last point with the first, so the chord that closes the circle is
    // measured too.
    const SPointF p = figures[2].points[i], q = figures[2].points[(i + 1) % figures[2].points.size()];
    EXPECT_NEAR(std::hypot(p.x, p.y), 5.f, 1e-3) << "on the circle";
    EXPECT_LE(std::hypot(q.x - p.x, q.y - p.y), 1.f) << "chords of a pixel at most";
  }
  path->Reset();
  EXPECT_EQ(path->GetLength(), 0.f);
  EXPECT_TRUE(path->Flatten().empty());
}

TEST_F(KitPaths, TheCornerEffectRoundsWhereStrokesMeet) {
  SPolyline l;
  l.points = {{0, 0}, {20, 0}, {20, 20}};
  SCornerPathEffect none(0.f);
  // A radius of 0 leaves the three points as they are.
  EXPECT_EQ(none.Apply({l})[0].points.size(), 3u);
  SCornerPathEffect round(5.f);
  std::vector<SPolyline> out = round.Apply({l});
  ASSERT_EQ(out.size(), 1u);
  const auto& p = out[0].points;
  EXPECT_EQ(p.front().x, 0.f) << "the ends stay";
  EXPECT_EQ(p.back().y, 20.f);
  bool hasIn = false, hasOut = false, hasCorner = false, hasMiddle = false;
  for (SPointF q : p) {
    hasIn |= q.x == 15.f && q.y == 0.f;
    hasOut |= q.x == 20.f && q.y == 5.f;
    hasCorner |= q.x == 20.f && q.y == 0.f;
    // The curve runs from (15, 0) to (20, 5) with the corner (20, 0) as its control point. Its
    // middle is (15 + 2 * 20 + 20) / 4 = 18.75 across and (0 + 0 + 5) / 4 = 1.25 down.
    hasMiddle |= std::fabs(q.x - 18.75f) < 1e-4 && std::fabs(q.y - 1.25f) < 1e-4;
  }
  EXPECT_TRUE(hasIn && hasOut) << "the curve leaves each stroke 5 from the corner";
  EXPECT_TRUE(hasMiddle) << "through the middle of the curve";
  EXPECT_FALSE(hasCorner) << "and not through the corner";
  // Never beyond the middle of a short stroke; a closed figure has no ends.
  SPolyline tri;
  // The short sides are 4 long, so the radius of 5 is cut to 2 there. The curve at the origin then
  // runs from (2, 0) to (0, 2) and comes nearest at (0.5, 0.5), where x + y is 1.
  tri.points = {{0, 0}, {4, 0}, {0, 4}};
  tri.closed = true;
  const std::vector<SPolyline> roundedTri = round.Apply({tri});
  for (SPointF q : roundedTri[0].points) {
    EXPECT_FALSE(q.x == 0.f && q.y == 0.f) << "every corner of a closed figure is rounded";
    EXPECT_GE(q.x + q.y, 1.f - 1e-4) << "at most half of each stroke is taken";
  }

  // Drawn: the sharp path covers the pixel at its corner, the rounded one passes inside it.
  auto path = NewPath();
  // Half coordinates put the centre of a stroke of width 1 on pixel centres, so it covers whole
  // pixels instead of two half-covered rows.
  path->MoveTo(5.5f, 10.5f);
  path->LineTo(30.5f, 10.5f);
  path->LineTo(30.5f, 40.5f);
  auto sharp = Stroke(path, PS_SOLID, 1, &none);
  auto rounded = Stroke(path, PS_SOLID, 1, &round);
  EXPECT_EQ(PixelAt(sharp, 30, 10).a, 255);
  EXPECT_EQ(PixelAt(rounded, 30, 10).a, 0);
  EXPECT_EQ(PixelAt(rounded, 20, 10).a, 255) << "the stroke itself is untouched";
  EXPECT_GT(PixelAt(rounded, 29, 11).a, 100) << "the curve";
}

TEST_F(KitPaths, PenStylesDashAndDotAlongEachFigure) {
  auto path = NewPath();
  path->MoveTo(5, 20);
  // A width of 2 around y = 20 covers rows 19 and 20, which is why row 20 is sampled.
  path->LineTo(55, 20);
  auto alphaAt = [](IRenderTarget* rt, int x) { return PixelAt(rt, x, 20).a; };
  auto solid = Stroke(path, PS_SOLID, 2);
  auto dash = Stroke(path, PS_DASH, 2);
  auto dot = Stroke(path, PS_DOT, 2);
  auto none = Stroke(path, PS_NULL, 2);
  for (int x = 5; x < 55; ++x) {
    EXPECT_EQ(alphaAt(solid, x), 255) << x;
    // Distance from the start of the line, where the pattern begins. At x = 11 it is 6: the dash
    // is in its gap, as 6 % 8 is not below 6, and the dot is too, as 6 % 4 = 2.
    const int along = x - 5;
    EXPECT_EQ(alphaAt(dash, x), along % 8 < 6 ? 255 : 0) << "dashes of 6 and gaps of 2 at " << x;
    EXPECT_EQ(alphaAt(dot, x), along % 4 < 2 ? 255 : 0) << "dots of 2 and gaps of 2 at " << x;
    EXPECT_EQ(alphaAt(none, x), 0);
  }
  EXPECT_EQ(alphaAt(solid, 4), 0) << "flat ends";
  EXPECT_EQ(alphaAt(solid, 55), 0);
  EXPECT_EQ(PixelAt(solid, 30, 18).a, 0);
  EXPECT_EQ(PixelAt(solid, 30, 19).a, 255) << "two pixels across";
  EXPECT_EQ(PixelAt(solid, 30, 21).a, 0);
}

TEST_F(KitPaths, EllipsesFillWithSmoothEdgesInsideTheClip) {
  auto rt = Target(60, 40);
  // Drawing and clip coordinates shift by (5, 5) from here on, while PixelAt reads device pixels.
  rt->SetViewportOrg(CPoint(5, 5));
  CRect oval(0, 0, 40, 20);  // device 5..45 x 5..25
  rt->FillSolidEllipse(&oval, RGBA(0, 0, 255, 128));
  EXPECT_EQ(PixelAt(rt, 25, 15).a, 128) << "the colour's own alpha";
  EXPECT_EQ(PixelAt(rt, 25, 15).b, 128) << "premultiplied";
  EXPECT_EQ(PixelAt(rt, 5, 5).a, 0) << "outside the curve";
  EXPECT_GT(PixelAt(rt, 5, 15).a, 0) << "the far left of the curve is partly covered";
  EXPECT_LT(PixelAt(rt, 5, 15).a, 128);
  EXPECT_EQ(PixelAt(rt, 46, 15).a, 0);
  // The right edge 10 lies at device x 15, so the pixel at 12 turns red and the one at 25 keeps
  // the earlier blue.
  CRect left(-5, -5, 10, 30);
  rt->PushClipRect(&left);
  CRect again(0, 0, 40, 20);
  rt->FillSolidEllipse(&again, RGBA(255, 0, 0, 255));
  rt->PopClip();
  EXPECT_EQ(PixelAt(rt, 12, 15).r, 255) << "inside the clip";
  EXPECT_EQ(PixelAt(rt, 25, 15).r, 0) << "beyond the clip";
}

TEST_F(KitPaths, BitmapsLoadFromFilesAndScaleWithAFilter) {
  // A 4 x 4 picture of red and blue columns, two of each.
  auto src = Target(4, 4);
  // Right and bottom edges are exclusive, so the two rectangles meet at x = 2 without overlapping.
  CRect red(0, 0, 2, 4), blue(2, 0, 4, 4);
  src->FillSolidRect(&red, RGBA(255, 0, 0, 255));
  src->FillSolidRect(&blue, RGBA(0, 0, 255, 255));
  const std::wstring file = testenv::OutDir() + L"\\kit_bitmap_source.png";
  ASSERT_TRUE(SaveRenderTargetToPng(src, file.c_str()));
  SAutoRefPtr<IBitmap> bmp;
  ASSERT_TRUE(LoadBitmapFromFile(kit->factory, file.c_str(), &bmp));
  ASSERT_EQ(bmp->Width(), 4);
  // Bitmap words are ARGB with red in bits 16 to 23, unlike the colour words made by RGBA, which
  // have red in the lowest byte.
  EXPECT_EQ(bmp->GetPixelBits()[0], 0xFFFF0000u);
  EXPECT_EQ(bmp->GetPixelBits()[3], 0xFF0000FFu);
  SAutoRefPtr<IBitmap> missing;
  EXPECT_FALSE(LoadBitmapFromFile(kit->factory, (file + L".missing").c_str(), &missing));
  EXPECT_EQ(missing, nullptr);
  const std::wstring text = testenv::OutDir() + L"\\kit_bitmap_not_a_picture.png";
  std::ofstream(std::filesystem::path(text)) << "not a picture";
  // A file that exists but holds no picture is refused like an absent one.
  EXPECT_FALSE(LoadBitmapFromFile(kit->factory, text.c_str(), &missing));

  struct Case {
    int percent;
    FilterLevel level;
    int w;
    int blended;  // some pixel between red and blue: 1, none: 0, either: -1 (GDI+ decides how one pixel samples four)
  } cases[] = {{200, kNone_FilterLevel, 8, 0}, {200, kMedium_FilterLevel, 8, 1}, {50, kLow_FilterLevel, 2, 0},
               {100, kHigh_FilterLevel, 4, 0}, {10, kMedium_FilterLevel, 1, -1}};
  for (const Case& c : cases) {
    SAutoRefPtr<IBitmap> scaled;
    ASSERT_TRUE(ScaleBitmap(bmp, c.percent, c.level, &scaled)) << c.percent;
    // Sides are 4 * percent / 100, but at least one pixel: 200 percent gives 8, while 10 percent
    // gives 1 instead of 0.
    EXPECT_EQ(scaled->Width(), c.w) << c.percent;
    EXPECT_EQ(scaled->Height(), c.w) << c.percent;
    bool blended = false;
    for (int i = 0; i < scaled->Width() * scaled->Height(); ++i) {
      DWORD p = scaled->GetPixelBits()[i];
      EXPECT_EQ(p >> 24, 255u) << "opaque to the edges, " << c.percent << "% level " << c.level;
      // Bits 16 to 23 are red and the low byte is blue. A pixel with more than 20 of both lies
      // between the two source colours.
      blended |= ((p >> 16) & 0xFF) > 20 && (p & 0xFF) > 20;
    }
    if (c.blended >= 0) EXPECT_EQ(blended, c.blended == 1) << c.percent << "% level " << c.level;
  }
  SAutoRefPtr<IBitmap> none;
  // Zero percent is refused and the output stays null.
  EXPECT_FALSE(ScaleBitmap(bmp, 0, kMedium_FilterLevel, &none));
  EXPECT_EQ(none, nullptr);
  // The copy is the caller's: it outlives its source.
  SAutoRefPtr<IBitmap> copy;
  ASSERT_TRUE(ScaleBitmap(bmp, 100, kNone_FilterLevel, &copy));
  // Drops this test's reference to the source; the copy's pixels must remain readable afterwards.
  bmp = nullptr;
  EXPECT_EQ(copy->GetPixelBits()[0], 0xFFFF0000u);
}

}  // namespace
