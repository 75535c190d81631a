// Frames stroked with a solid pen lie on the rectangle's outermost pixels, square or rounded.
#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::IsColor;
using kittest::PixelAt;

class KitFrames : public kittest::KitTest {};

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
    for (POINT p : {POINT{70, 10}, POINT{70, 41}, POINT{6, 26}, POINT{133, 26}}) {
      EXPECT_TRUE(IsColor(rt, p.x, p.y, 255, 0, 0, 0)) << "radius " << radius << " at " << p.x << "," << p.y;
    }
    for (POINT p : {POINT{70, 9}, POINT{70, 11}, POINT{70, 40}, POINT{70, 42}, POINT{5, 26}, POINT{7, 26}, POINT{134, 26}}) {
      EXPECT_EQ(PixelAt(rt, p.x, p.y).a, 0) << "radius " << radius << " at " << p.x << "," << p.y;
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
