// The "pos" layout: one table of placements, sibling references, bad input, size and scale changes.
#include <string>

#include "kit_fixture.h"

namespace {

using namespace SOUI;
using kittest::HostFromXml;

class KitLayout : public kittest::KitTest {
 protected:
  // A 200 x 100 host whose children are the given elements.
  std::unique_ptr<SHostWnd> Host(const std::string& children) {
    std::string xml = "<SOUI width=\"200\" height=\"100\"><root>" + children + "</root></SOUI>";
    return HostFromXml(xml.c_str());
  }
  static CRect RectOf(SHostWnd& host, const wchar_t* name) {
    host.GetRoot()->UpdateLayout();
    SWindow* w = host.FindChildByName(name);
    EXPECT_NE(w, nullptr) << testing::PrintToString(std::wstring(name));
    return w ? w->GetWindowRect() : CRect(-1, -1, -1, -1);
  }
};

::testing::AssertionResult SameRect(const CRect& got, const CRect& want) {
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.left << "," << got.top << "," << got.right << ","
                                       << got.bottom << ") want (" << want.left << "," << want.top << ","
                                       << want.right << "," << want.bottom << ")";
}

TEST_F(KitLayout, PosStringsPlaceAWindowInItsParent) {
  // skin_states has 10 x 10 frames: the natural size of a window that shows it.
  struct Case {
    const char* attrs;
    CRect want;
  } cases[] = {
      {R"(pos="24,18" skin="skin_states")", {24, 18, 34, 28}},
      {R"(pos="10,20,50,60")", {10, 20, 50, 60}},
      {R"(pos="-116,33" skin="skin_states")", {84, 33, 94, 43}},
      {R"(pos="0,0,-0,-16")", {0, 0, 200, 84}},
      {R"(pos="0,0,@128,@32")", {0, 0, 128, 32}},
      {R"(pos="|0,|0" offset="-0.5,-0.5" skin="skin_states")", {95, 45, 105, 55}},
      {R"(pos="|-10,|5,@20,@20")", {90, 55, 110, 75}},
      {R"(pos="5,5,@-1,@-1" skin="skin_states")", {5, 5, 15, 15}},
      {R"(pos="-0,0,@10,@10")", {200, 0, 210, 10}},
      {R"(pos="10,10" size="30,5")", {10, 10, 40, 15}},
      {R"(pos="10,10" width="30" skin="skin_states")", {10, 10, 40, 20}},
      {R"(pos="-20,-30,-5,-10")", {180, 70, 195, 90}},
      {R"(pos="30,20,10,10")", {30, 20, 30, 20}},  // far edge before near edge: empty, not negative
      {R"()", {0, 0, 200, 100}},                   // no pos: fills the parent
  };
  for (const Case& c : cases) {
    auto host = Host(std::string("<window name=\"w\" ") + c.attrs + "/>");
    EXPECT_TRUE(SameRect(RectOf(*host, L"w"), c.want)) << c.attrs;
  }
}

TEST_F(KitLayout, SiblingReferencesFollowTheVisibleNeighbours) {
  auto host = Host(R"(
      <window name="a" pos="0,0,@50,@20"/>
      <window name="hidden" pos="[0,0,@40,@20" visible="0"/>
      <window name="b" pos="[8,0,@30,@20"/>
      <window name="c" pos="0,[5,@10,@10"/>
      <window name="first" pos="}16,50,@40,@10"/>
      <window name="second" pos="0,50,@40,@10"/>)");
  EXPECT_TRUE(SameRect(RectOf(*host, L"b"), CRect(58, 0, 88, 20)));
  EXPECT_TRUE(SameRect(RectOf(*host, L"c"), CRect(0, 25, 10, 35)));
  // "}n": after the next sibling, so the second window stands first.
  EXPECT_TRUE(SameRect(RectOf(*host, L"second"), CRect(0, 50, 40, 60)));
  EXPECT_TRUE(SameRect(RectOf(*host, L"first"), CRect(56, 50, 96, 60)));

  // Showing the hidden window moves its follower.
  host->FindChildByName(L"hidden")->SetVisible(TRUE);
  EXPECT_TRUE(SameRect(RectOf(*host, L"b"), CRect(98, 0, 128, 20)));

  // Two windows naming each other: the second falls back to the parent's edge, nothing loops.
  auto cyc = Host(R"(<window name="x" pos="}0,0,@10,@10"/><window name="y" pos="[0,0,@10,@10"/>)");
  EXPECT_TRUE(SameRect(RectOf(*cyc, L"y"), CRect(0, 0, 10, 10)));
  EXPECT_TRUE(SameRect(RectOf(*cyc, L"x"), CRect(10, 0, 20, 10)));
}

TEST_F(KitLayout, MalformedPosIsLoggedOnceAndTheWindowStillShows) {
  for (const char* bad : {"1,2,3", "a,b", "@5,0", "1,,2,3", "--5,0", "10,+5", "1,2,3,4,5"}) {
    kittest::LogCapture log;
    auto host = Host(std::string("<window name=\"w\" pos=\"") + bad + "\"/><window name=\"ok\" pos=\"1,2,@3,@4\"/>");
    EXPECT_EQ(log.records.size(), 1u) << bad;
    EXPECT_EQ(log.Count(L"pos"), 1) << bad;
    EXPECT_TRUE(SameRect(RectOf(*host, L"w"), CRect(0, 0, 200, 100))) << bad;
    EXPECT_TRUE(SameRect(RectOf(*host, L"ok"), CRect(1, 2, 4, 6))) << bad;
  }
  // Set in code, a bad value is refused and the previous position stays.
  auto host = Host(R"(<window name="w" pos="10,20,50,60"/>)");
  SWindow* w = host->FindChildByName(L"w");
  EXPECT_EQ(w->SetAttribute(L"pos", L"10,20,30", FALSE), E_INVALIDARG);
  EXPECT_TRUE(SameRect(RectOf(*host, L"w"), CRect(10, 20, 50, 60)));
  EXPECT_EQ(w->SetAttribute(L"pos", L"15,[8,-15,@24", FALSE), S_FALSE);
  EXPECT_TRUE(SameRect(RectOf(*host, L"w"), CRect(15, 8, 185, 32)));
}

TEST_F(KitLayout, SizeAndScaleChangesLayOutAgain) {
  auto host = Host(R"(<window name="full" pos="0,0,-0,-16"/><window name="box" pos="10,20,50,60"/>
                      <text name="txt" pos="10,70,-10,@-1" text="你好 Tallisko"/>)");
  int textHeight = RectOf(*host, L"txt").Height();
  EXPECT_GT(textHeight, 10) << "natural height of one line of text";
  EXPECT_EQ(RectOf(*host, L"txt").Width(), 180);

  host->SetHostSize(CSize(300, 100));
  EXPECT_TRUE(SameRect(RectOf(*host, L"full"), CRect(0, 0, 300, 84)));

  host->SetHostSize(CSize(200, 100));
  host->SetScale(150);  // the test UI defaults make dp the default unit
  EXPECT_EQ(host->GetHostSize(), CSize(300, 150));
  EXPECT_TRUE(SameRect(RectOf(*host, L"box"), CRect(15, 30, 75, 90)));
  EXPECT_TRUE(SameRect(RectOf(*host, L"full"), CRect(0, 0, 300, 126)));
  EXPECT_GT(RectOf(*host, L"txt").Height(), textHeight) << "the font grows with the scale";
}

}  // namespace
