// Rounded shapes: smooth curves at any size, solid frames on the rectangle's outermost pixels.
#include <cmath>

#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::IsColor;
using kittest::PixelAt;

class KitFrames : public kittest::KitTest {};

TEST_F(KitFrames, RoundedFillsAndGradientsHaveSmoothCurves) {
  SAutoRefPtr<IRenderTarget> rt;
  ASSERT_TRUE(kit->factory->CreateRenderTarget(&rt, 164, 40));
  CRect pill(0, 0, 164, 40);
  rt->FillSolidRoundRect(&pill, POINT{58, 58}, RGBA(0x4A, 0x4A, 0x4A, 255));
  // Along the left half circle (centre 20, 20; radius 20) each pixel is covered by how far its centre
  // lies inside the arc.
  int partial = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 20; ++x) {
      double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
      int a = PixelAt(rt, x, y).a;
      if (d < 19) {
        EXPECT_EQ(a, 255) << x << "," << y;
      } else if (d > 21) {
        EXPECT_EQ(a, 0) << x << "," << y;
      } else if (std::abs(d - 20) < 0.1) {
        EXPECT_NEAR(a, 128, 30) << "on the arc " << x << "," << y;
      }
      if (a > 0 && a < 255) ++partial;
    }
  }
  EXPECT_GT(partial, 30) << "the edge is blended, not stepped";

  // A gradient pill: its ends are the gradient's ends and its curves are as smooth.
  SAutoRefPtr<IRenderTarget> g;
  ASSERT_TRUE(kit->factory->CreateRenderTarget(&g, 164, 40));
  g->SetViewportOrg(CPoint(-10, -10));  // logical coordinates, as a window inside a host
  CRect at(10, 10, 174, 50);
  g->GradientFill2(&at, POINT{20, 20}, RGBA(255, 0, 0, 255), RGBA(0, 0, 255, 255), false);
  EXPECT_TRUE(IsColor(g, 2, 20, 255, 0, 0, 6));
  EXPECT_TRUE(IsColor(g, 161, 20, 0, 0, 255, 6));
  EXPECT_TRUE(IsColor(g, 82, 0, 128, 0, 127, 4)) << "half-way along the top edge";
  EXPECT_EQ(PixelAt(g, 0, 0).a, 0);
  EXPECT_NEAR(PixelAt(g, 5, 5).a, 0, 1);
  kittest::Argb edge = PixelAt(g, 0, 20);
  EXPECT_GT(edge.a, 100);
  EXPECT_LT(edge.a, 255) << "blended at the far left of the arc";
}

TEST_F(KitFrames, ASolidFrameCoversTheOuterPixelsOnEverySide) {
  SAutoRefPtr<IPen> pen, wide;
  ASSERT_TRUE(kit->factory->CreatePen(PS_SOLID, RGBA(255, 0, 0, 255), 1, &pen));
  ASSERT_TRUE(kit->factory->CreatePen(PS_SOLID, RGBA(0, 0, 255, 255), 3, &wide));
  for (int radius : {0, 4, 58}) {
    SAutoRefPtr<IRenderTarget> rt;
    ASSERT_TRUE(kit->factory->CreateRenderTarget(&rt, 140, 60));
    rt->SetViewportOrg(CPoint(-100, -100));  // logical coordinates, as a window inside a host
    CRect rc(106, 110, 234, 142);            // 128 x 32 at (6, 10) of the target
    rt->SelectObject(pen);
    rt->DrawRoundRect(&rc, POINT{radius, radius});
    // Straight edges cover whole pixels; the ends of a pill are curves, smooth within a few levels.
    int tol = radius == 58 ? 8 : 0;
    for (POINT p : {POINT{70, 10}, POINT{70, 41}, POINT{6, 26}, POINT{133, 26}}) {
      kittest::Argb px = PixelAt(rt, p.x, p.y);
      EXPECT_GE(px.a, 255 - tol) << "radius " << radius << " at " << p.x << "," << p.y;
      EXPECT_EQ(px.r, px.a) << "red";
      EXPECT_EQ(px.g + px.b, 0);
    }
    for (POINT p : {POINT{70, 9}, POINT{70, 11}, POINT{70, 40}, POINT{70, 42}, POINT{5, 26}, POINT{7, 26}, POINT{134, 26}}) {
      EXPECT_LE(PixelAt(rt, p.x, p.y).a, tol) << "radius " << radius << " at " << p.x << "," << p.y;
    }
    // A wider pen grows inwards.
    CRect all(0, 0, 140, 60);
    rt->SetViewportOrg(CPoint(0, 0));
    rt->ClearRect(&all, 0);
    rt->SetViewportOrg(CPoint(-100, -100));
    rt->SelectObject(wide);
    rt->DrawRoundRect(&rc, POINT{radius, radius});
    for (int y : {10, 11, 12}) EXPECT_TRUE(IsColor(rt, 70, y, 0, 0, 255, 0)) << "radius " << radius << " row " << y;
    EXPECT_EQ(PixelAt(rt, 70, 13).a, 0);
  }
  // Dotted frames (focus marks) still dot.
  SAutoRefPtr<IPen> dots;
  ASSERT_TRUE(kit->factory->CreatePen(PS_DOT, RGBA(0, 0, 0, 255), 1, &dots));
  SAutoRefPtr<IRenderTarget> rt;
  ASSERT_TRUE(kit->factory->CreateRenderTarget(&rt, 60, 20));
  rt->SelectObject(dots);
  CRect rc(0, 0, 60, 20);
  rt->DrawRectangle(&rc);
  int inked = 0;
  for (int x = 0; x < 60; ++x) inked += PixelAt(rt, x, 0).a || PixelAt(rt, x, 1).a ? 1 : 0;
  EXPECT_GT(inked, 10);
  EXPECT_LT(inked, 50) << "gaps between the dots";
}

}  // namespace
