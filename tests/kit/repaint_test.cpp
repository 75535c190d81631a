// What a host paints again after a change: only the windows whose part changed, and every place a
// moved window left, on plain and translucent hosts alike.
#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;

// A window that counts its paints.
class PaintProbe : public SWindow {
  // The second name is the XML tag under which the factory creates this class.
  SOUI_CLASS_NAME(SWindow, L"paintprobe")
 public:
  int paints = 0;

 protected:
  // Counts first, then hands over to the base class, so the probe still draws its background and
  // can be checked on screen.
  void OnPaintSeen(IRenderTarget* rt) {
    ++paints;
    SWindow::OnPaint(rt);
  }
  SOUI_MSG_MAP_BEGIN()
    MSG_WM_PAINT_EX(OnPaintSeen)
  SOUI_MSG_MAP_END()
};

// The parameter chooses a translucent host (true) or a plain one (false); every test runs with
// both.
class KitRepaint : public kittest::KitTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Must come before the XML is loaded, since the layout uses the paintprobe tag.
    kit->app->GetObjectFactoryMgr().TplRegisterFactory<PaintProbe>();
    std::string xml = std::string(R"(<SOUI width="240" height="100" translucent=")") + (GetParam() ? "1" : "0") +
                      R"("><root colorBkgnd="#000080">
        <paintprobe name="left" pos="10,10,@60,@60" colorBkgnd="#00FF00"/>
        <paintprobe name="right" pos="170,10,@60,@60" colorBkgnd="#00FF00"/>
        <window name="box" pos="80,20,@20,@20" colorBkgnd="#FF0000"/>
        <paintprobe name="glass" pos="40,75,@20,@20" colorBkgnd="#FF000080"/>
      </root></SOUI>)";
    SetCursorPos(0, 0);  // away from the centred window: no hover repaints during the test
    ASSERT_TRUE(kittest::ShowHostFromXml(host, xml.c_str()));
    // Waits for the first paints, so that they are not mistaken for the result of a change when a
    // test takes its counts.
    ASSERT_TRUE(kittest::PumpUntil([&] { return Probe(L"left")->paints > 0 && Probe(L"right")->paints > 0; }));
  }
  void TearDown() override {
    // The host is a member and would otherwise outlive the base class's teardown, so its window is
    // destroyed first.
    host.DestroyWindow();
    KitTest::TearDown();
  }
  // The cast is unchecked: pass only names of paintprobe elements, not "box".
  PaintProbe* Probe(const wchar_t* name) { return static_cast<PaintProbe*>(host.FindChildByName(name)); }
  // The screen's pixel at a client point of the host.
  COLORREF ScreenAt(int x, int y) {
    POINT p{x, y};
    ClientToScreen(host.m_hWnd, &p);
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return c;
  }
  SHostWnd host;
};

TEST_P(KitRepaint, AChangePaintsItsWindowAndNotTheOthers) {
  PaintProbe* left = Probe(L"left");
  PaintProbe* right = Probe(L"right");
  const int leftBefore = left->paints, rightBefore = right->paints;
  left->SetAttribute(L"colorBkgnd", L"#FFFF00", FALSE);
  ASSERT_TRUE(kittest::PumpUntil([&] { return ScreenAt(40, 40) == RGB(255, 255, 0); }));
  // Handles what is still queued, so that a surplus second paint would be counted before the exact
  // comparison.
  kittest::Pump();
  EXPECT_EQ(left->paints, leftBefore + 1);
  EXPECT_EQ(right->paints, rightBefore) << "a window outside the change is not painted again";
}

TEST_P(KitRepaint, AMovedWindowLeavesNothingBehind) {
  SWindow* box = host.FindChildByName(L"box");
  const int rightBefore = Probe(L"right")->paints;
  // The box goes from (80, 20) to (120, 60). Both places end left of column 170, where the right
  // probe starts, so neither may cause it to paint.
  box->Move(120, 60, 20, 20);
  ASSERT_TRUE(kittest::PumpUntil([&] { return ScreenAt(130, 70) == RGB(255, 0, 0); }));
  EXPECT_EQ(ScreenAt(90, 30), RGB(0, 0, 0x80)) << "where it was shows the background again";
  EXPECT_EQ(Probe(L"right")->paints, rightBefore);
}

TEST_P(KitRepaint, AHalfTransparentWindowPaintedAgainShowsTheSameColoursOverAnyBackground) {
  PaintProbe* glass = Probe(L"glass");
  for (const wchar_t* background : {L"#000080", L"#00008080"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(background)));
    host.GetRoot()->SetAttribute(L"colorBkgnd", background, FALSE);
    host.GetRoot()->Invalidate();
    int paints = glass->paints;
    ASSERT_TRUE(kittest::PumpUntil([&] { return glass->paints > paints; }));
    kittest::Pump();
    // A translucent host lets the desktop through, so the colour can't be predicted; later paints
    // are compared with this first one.
    const COLORREF first = ScreenAt(50, 85);
    for (int i = 0; i < 3; ++i) {
      paints = glass->paints;
      // If old pixels were not cleared first, half-transparent red would pile up: 128, then 192,
      // then 224.
      glass->Invalidate();
      ASSERT_TRUE(kittest::PumpUntil([&] { return glass->paints > paints; }));
      kittest::Pump();
      EXPECT_EQ(ScreenAt(50, 85), first) << "repaint " << i + 1 << " blends over the last one's pixels";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PlainAndTranslucent, KitRepaint, testing::Bool());

}  // namespace
