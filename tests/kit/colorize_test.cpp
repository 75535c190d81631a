// Colorizing a host's tree: pictures and colours take the colour's hue and saturation and keep their
// lightness; colour 0 gives them back; skins shared with other hosts stay as they are.
#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::PixelAt;

const char kLayout[] = R"(<SOUI width="120" height="40"><root colorBkgnd="#000000">
    <img name="pic" pos="0,0,@40,@40" skin="skin_states" iconIndex="1"/>
    <window name="rect" pos="40,0,@40,@40" skin="skin_color"/>
    <window name="grad" pos="80,0,@40,@40" skin="skin_grad"/>
  </root></SOUI>)";

// Lightness (0-255) of an opaque pixel, as the colorizing keeps it.
int Lightness(const kittest::Argb& p) { return (std::max({p.r, p.g, p.b}) + std::min({p.r, p.g, p.b})) / 2; }

class KitColorize : public kittest::KitTest {};

TEST_F(KitColorize, ColoursKeepTheirLightnessAndAlphaAndTakeTheHue) {
  struct Case {
    COLORREF color, colorize, expected;
  };
  const Case cases[] = {
      {RGBA(255, 0, 0, 255), 0xFF000000, RGBA(128, 128, 128, 255)},   // gray: lightness 0.5
      {RGBA(0, 0, 255, 128), 0xFF000000, RGBA(128, 128, 128, 128)},   // alpha kept
      {RGBA(255, 255, 255, 255), RGBA(255, 0, 0, 255), RGBA(255, 255, 255, 255)},  // white stays white
      {RGBA(128, 128, 128, 255), RGBA(255, 0, 0, 255), RGBA(255, 1, 1, 255)},  // mid gray turns red
      {RGBA(10, 20, 30, 255), 0, RGBA(10, 20, 30, 255)},              // 0: not colorized
  };
  for (const Case& c : cases) {
    COLORREF got = ColorizeColor(c.color, c.colorize);
    EXPECT_NEAR(GetRValue(got), GetRValue(c.expected), 1) << std::hex << c.color;
    EXPECT_NEAR(GetGValue(got), GetGValue(c.expected), 1) << std::hex << c.color;
    EXPECT_NEAR(GetBValue(got), GetBValue(c.expected), 1) << std::hex << c.color;
    EXPECT_EQ(got >> 24, c.expected >> 24) << std::hex << c.color;
  }
}

TEST_F(KitColorize, AColorizedHostDrawsGrayAndTheColourZeroGivesItsColoursBack) {
  auto host = kittest::HostFromXml(kLayout);
  auto other = kittest::HostFromXml(kLayout);  // shares the skins
  auto before = kittest::Render(*host, L"colorize_before");
  host->SetColorize(0xFF000000);
  EXPECT_EQ(host->GetRoot()->GetColorize(), 0xFF000000u);
  EXPECT_EQ(host->FindChildByName(L"pic")->GetColorize(), 0xFF000000u);
  EXPECT_EQ(host->GetNcPainter()->GetRoot()->GetColorize(), 0xFF000000u);
  auto gray = kittest::Render(*host, L"colorize_gray");
  // A picture's and a colour's pixels keep their lightness; a gradient's stops keep theirs (its
  // inner pixels are the mix of the gray stops).
  struct Point {
    POINT pt;
    int lightness;  // -1: the pixel's own before
  };
  const Point points[] = {{{20, 20}, -1}, {{60, 20}, -1}, {{82, 20}, 128}, {{118, 20}, 128}};
  for (const Point& p : points) {
    kittest::Argb was = PixelAt(before, p.pt.x, p.pt.y), now = PixelAt(gray, p.pt.x, p.pt.y);
    SCOPED_TRACE(testing::Message() << p.pt.x << "," << p.pt.y);
    ASSERT_EQ(was.a, 255);
    EXPECT_FALSE(was.r == was.g && was.g == was.b) << "the fixture's pixel has a colour";
    EXPECT_EQ(now.a, 255);
    EXPECT_NEAR(now.r, now.g, 1);
    EXPECT_NEAR(now.g, now.b, 1);
    EXPECT_NEAR(now.r, p.lightness < 0 ? Lightness(was) : p.lightness, 2);
  }
  auto untouched = kittest::Render(*other);
  for (const Point& p : points) {
    POINT pt = p.pt;
    kittest::Argb a = PixelAt(before, pt.x, pt.y), b = PixelAt(untouched, pt.x, pt.y);
    EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "the other host keeps its colours";
  }
  host->SetColorize(0);
  auto back = kittest::Render(*host);
  for (const Point& p : points) {
    POINT pt = p.pt;
    kittest::Argb a = PixelAt(before, pt.x, pt.y), b = PixelAt(back, pt.x, pt.y);
    EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << pt.x;
  }
}

TEST_F(KitColorize, AColorizedHostStaysColorizedAtANewScale) {
  auto host = kittest::HostFromXml(kLayout);
  host->SetColorize(0xFF000000);
  host->SetScale(150);
  auto rt = kittest::Render(*host);
  kittest::Argb p = PixelAt(rt, 30, 30), q = PixelAt(rt, 90, 30);
  EXPECT_TRUE(p.r == p.g && p.g == p.b);
  EXPECT_TRUE(q.r == q.g && q.g == q.b);
}

}  // namespace
