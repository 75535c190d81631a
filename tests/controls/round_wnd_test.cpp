// SRoundWnd drawn off-screen over a white parent: what its corners cut away.
#include "controls/round_wnd.h"
#include "controls_fixture.h"

namespace {

using namespace SOUI;
using controlstest::Near;

class ControlsRoundWnd : public controlstest::ControlsTest {
 protected:
  SRoundWnd* Make(const char* attributes, const char* children = "") {
    std::string xml = std::string(R"(<SOUI width="200" height="70"><root colorBkgnd="#FFFFFF"><roundWnd name="r" )") +
                      attributes + ">" + children + "</roundWnd></root></SOUI>";
    host = kittest::HostFromXml(xml.c_str());
    auto* r = host->FindChildByName2<SRoundWnd>(L"r");
    EXPECT_NE(r, nullptr) << xml;
    return r;
  }
  bool White(IRenderTarget* rt, int x, int y) { return Near(rt->GetPixel(x, y), 255, 255, 255); }
  std::unique_ptr<SHostWnd> host;
};

TEST_F(ControlsRoundWnd, AnOversizedCornerGivesHalfCircleEnds) {
  // The uninstall button: 164 x 40 with corners of 58.
  ASSERT_NE(Make(R"(pos="10,10,@164,@40" cornerSize="58" colorBkgnd="#4A4A4A" colorText="#FFFFFF" align="center"
                    font="adding:6" text="立即卸载")"), nullptr);
  auto rt = kittest::Render(*host, L"roundwnd_58");
  for (POINT corner : {POINT{10, 10}, POINT{173, 10}, POINT{10, 49}, POINT{173, 49}, POINT{13, 13}, POINT{170, 46}}) {
    EXPECT_TRUE(White(rt, corner.x, corner.y)) << corner.x << "," << corner.y << " is cut away";
  }
  // Half circles of radius 20: the ends reach the window's left and right edges at mid-height only.
  EXPECT_TRUE(Near(rt->GetPixel(11, 30), 0x4A, 0x4A, 0x4A));
  EXPECT_TRUE(Near(rt->GetPixel(172, 30), 0x4A, 0x4A, 0x4A));
  EXPECT_TRUE(Near(rt->GetPixel(92, 10), 0x4A, 0x4A, 0x4A)) << "the straight top edge";
  EXPECT_TRUE(Near(rt->GetPixel(30, 10), 0x4A, 0x4A, 0x4A)) << "where the end's arc meets the top";
  EXPECT_TRUE(White(rt, 16, 12)) << "outside the arc";
  EXPECT_EQ(rt->GetPixel(10, 10) >> 24, 255u) << "the parent shows through, opaque";
}

TEST_F(ControlsRoundWnd, CornerSizeZeroCommitsTheSurfaceUnchanged) {
  ASSERT_NE(Make(R"(pos="10,10,@164,@40" colorBkgnd="#4A4A4A")"), nullptr);
  auto rounded = kittest::Render(*host, L"roundwnd_0");
  for (POINT p : {POINT{10, 10}, POINT{173, 10}, POINT{10, 49}, POINT{173, 49}}) {
    EXPECT_TRUE(Near(rounded->GetPixel(p.x, p.y), 0x4A, 0x4A, 0x4A)) << p.x << "," << p.y;
  }
  // The same window drawn straight into its parent gives the same pixels.
  host->FindChildByName(L"r")->SetAttribute(L"layeredWindow", L"0", FALSE);
  auto plain = kittest::Render(*host);
  EXPECT_EQ(controlstest::DiffBox(rounded, plain), CRect());
}

TEST_F(ControlsRoundWnd, SkinsChildrenAndTextAreCutByTheSameCorners) {
  // A gradient skin, a green child over the top and black text reaching past both ends below it.
  ASSERT_NE(Make(R"(pos="10,10,@164,@40" cornerSize="20" skin="skin_grad")",
                 R"(<window pos="0,0,-0,@12" colorBkgnd="#00FF00"/>
                    <text pos="|-100,12,|100,-0" font="size:30" colorText="#000000" text="■■■■■■■■"/>)"),
            nullptr);
  auto rt = kittest::Render(*host, L"roundwnd_children");
  host->FindChildByName(L"r")->SetAttribute(L"layeredWindow", L"0", FALSE);
  auto square = kittest::Render(*host);
  // Pixels well outside both half circles (radius 20 at each end of the 164 x 40 window).
  int cut = 0, coveredChild = 0, coveredText = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 164; ++x) {
      double cx = x < 82 ? 20 : 144, dx = x + 0.5 - cx, dy = y + 0.5 - 20;
      if ((x >= 20 && x < 144) || dx * dx + dy * dy < 21.5 * 21.5) continue;
      ++cut;
      EXPECT_TRUE(White(rt, 10 + x, 10 + y)) << x << "," << y;
      if (Near(square->GetPixel(10 + x, 10 + y), 0, 255, 0)) ++coveredChild;
      if (Near(square->GetPixel(10 + x, 10 + y), 0, 0, 0)) ++coveredText;
    }
  }
  EXPECT_GT(cut, 100);
  EXPECT_GT(coveredChild, 10) << "without the rounding the child fills those corners";
  EXPECT_GT(coveredText, 10) << "and so does the text";
  EXPECT_TRUE(Near(rt->GetPixel(92, 12), 0, 255, 0)) << "the child inside";
  kittest::Argb skin = kittest::PixelAt(rt, 13, 23);  // between the child and the text
  EXPECT_EQ(skin.a, 255);
  EXPECT_GT(skin.r, 200) << "the red end of the gradient at the left";
}

TEST_F(ControlsRoundWnd, TheWindowAlphaBlendsTheRoundedContent) {
  ASSERT_NE(Make(R"(pos="10,10,@164,@40" cornerSize="58" colorBkgnd="#4A4A4A" alpha="128")"), nullptr);
  auto rt = kittest::Render(*host, L"roundwnd_alpha");
  // 0x4A at 128/255 over white: 74 * 128 / 255 + 255 * 127 / 255 = 164.
  kittest::Argb mid = kittest::PixelAt(rt, 92, 30);
  EXPECT_EQ(mid.a, 255);
  EXPECT_NEAR(mid.r, 164, 2);
  EXPECT_NEAR(mid.g, 164, 2);
  EXPECT_TRUE(White(rt, 10, 10)) << "still rounded";
}

TEST_F(ControlsRoundWnd, TheCornerFollowsTheScale) {
  ASSERT_NE(Make(R"(pos="10,10,@164,@40" cornerSize="12" colorBkgnd="#4A4A4A")"), nullptr);
  host->SetScale(150);
  auto rt = kittest::Render(*host, L"roundwnd_150");
  // At 150 the window is 246 x 60 at (15, 15) and the radius 18.
  EXPECT_TRUE(White(rt, 15, 15));
  EXPECT_TRUE(White(rt, 19, 19)) << "outside a radius of 18 (inside one of 12)";
  EXPECT_TRUE(Near(rt->GetPixel(15 + 20, 15), 0x4A, 0x4A, 0x4A));
  EXPECT_TRUE(Near(rt->GetPixel(15, 15 + 20), 0x4A, 0x4A, 0x4A));
}

}  // namespace
