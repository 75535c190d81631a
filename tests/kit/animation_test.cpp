// Animations on the host's frame clock: alpha and translate with their start and stop events, and
// the hover fade of buttons.
#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;

// Shows the hover fade's progress.
class FadeProbe : public SImageButton {
  // The second name is the tag that the fixture's layout uses to create this class.
  SOUI_CLASS_NAME(SImageButton, L"fadeprobe")
 public:
  using SButton::GetHoverFadeAlpha;
};

// Each test gets a freshly shown host with four windows at fixed places, so that the tests can
// check single pixels by coordinates. The root is black, which makes a spot where nothing is drawn
// read as 0,0,0.
class KitAnimation : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // The factory has to know the class before InitFromXml meets the fadeprobe tags.
    kit->app->GetObjectFactoryMgr().TplRegisterFactory<FadeProbe>();
    pugi::xml_document doc;
    // The icon starts hidden, so a test that wants to see it has to show it. An @ marks a size
    // instead of an edge: "50,0,@100,@50" becomes the rectangle (50, 0, 150, 50).
    ASSERT_TRUE(doc.load_string(R"(<SOUI width="200" height="120" translucent="1"><root colorBkgnd="#000000">
        <window name="icon" pos="10,10,@20,@20" colorBkgnd="#00FF00" visible="0"/>
        <window name="main_lay" pos="50,0,@100,@50" colorBkgnd="#FF0000"/>
        <fadeprobe name="fade" pos="10,80,@20,@20" skin="skin_states" animate="1"/>
        <fadeprobe name="still" pos="40,80,@20,@20" skin="skin_states"/>
      </root></SOUI>)"));
    ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr);
    host.InitFromXml(doc.child("SOUI"));
    host.ShowWindow(SW_SHOWNORMAL);
    kittest::Pump();
  }
  void TearDown() override {
    // The host goes first, while the kit that SetUp built before it still exists.
    host.DestroyWindow();
    KitTest::TearDown();
  }
  // Builds an animation of the named class and sets its attributes in list order. A refused
  // attribute is reported under its name and the rest are still set. An empty list gives an
  // animation with its defaults, which the tests use to try bad values on.
  SAutoRefPtr<IAnimation> Make(const wchar_t* cls, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attrs) {
    SAutoRefPtr<IAnimation> ani;
    // Attach takes over the reference that comes with the new object and adds none, so the smart
    // pointer's release is the matching one.
    ani.Attach(kit->app->CreateAnimationByName(cls));
    EXPECT_NE(ani, nullptr);
    for (auto& [n, v] : attrs) EXPECT_EQ(ani->SetAttribute(n, v, FALSE), S_FALSE) << n;
    return ani;
  }
  SHostWnd host;
};

TEST_F(KitAnimation, AnAlphaAnimationStartsAfterItsOffsetAndStopsAtItsEnd) {
  SWindow* icon = host.FindChildByName(L"icon");
  std::vector<std::wstring> events;
  // The handlers write to locals of the test by reference, so the pumping that fires them has to
  // end before the test returns.
  icon->SubscribeEvent(EventAnimationStart::EventID, [&](EventArgs* e) {
    auto* a = static_cast<EventAnimationStart*>(e);
    events.push_back(L"start:" + std::wstring(a->pAni->GetName().c_str()));
    if (a->pAni->GetName() == L"IconShow") e->sender->SetVisible(TRUE);
    return TRUE;
  });
  icon->SubscribeEvent(EventAnimationStop::EventID, [&](EventArgs* e) {
    events.push_back(L"stop:" + std::wstring(static_cast<EventAnimationStop*>(e)->pAni->GetName().c_str()));
    return TRUE;
  });
  auto ani = Make(L"alpha", {{L"name", L"IconShow"}, {L"startOffset", L"100"}, {L"duration", L"300"},
                             {L"interpolator", L"Decelerate"}, {L"repeatCount", L"0"}, {L"fromAlpha", L"0.0"},
                             {L"toAlpha", L"1.0"}});
  icon->StartAnimation(ani);
  EXPECT_TRUE(events.empty()) << "nothing before the clock runs";
  // The two events need about 400 ms: 100 of offset and 300 of duration. Waiting for the count
  // instead of a fixed time keeps the test independent of the machine's speed, and a start event
  // sent twice would fail the comparison below.
  EXPECT_TRUE(kittest::PumpUntil([&] { return events.size() >= 2; }));
  EXPECT_EQ(events, std::vector<std::wstring>({L"start:IconShow", L"stop:IconShow"}));
  EXPECT_TRUE(icon->IsVisible());
  EXPECT_FLOAT_EQ(ani->GetTransformation().alpha, 1.f);
  SAutoRefPtr<IRenderTarget> rt;
  ASSERT_TRUE(host.RenderOffscreen(&rt));
  // The icon covers 10 to 30 both ways, so (20, 20) is its centre. Full green over the black root
  // needs alpha 1; half of it would give a green near 128.
  EXPECT_TRUE(kittest::IsColor(rt, 20, 20, 0, 255, 0, 0)) << "fully shown at the end";
}

TEST_F(KitAnimation, ATranslateAnimationMovesTheDrawingAndKeepsItsLastOffset) {
  SWindow* lay = host.FindChildByName(L"main_lay");
  bool stopped = false;
  // The assignment is also the handler's return value, so the event counts as handled.
  lay->SubscribeEvent(EventAnimationStop::EventID, [&](EventArgs*) { return stopped = true; });
  lay->StartAnimation(Make(L"translate", {{L"name", L"MainlayDown"}, {L"duration", L"300"},
                                          {L"interpolator", L"Decelerate"}, {L"fromYDelta", L"0"},
                                          {L"toYDelta", L"16"}}));
  EXPECT_TRUE(kittest::PumpUntil([&] { return stopped; }));
  // The window still holds its animation after the stop event, and with it the final offset that
  // the drawing below uses.
  EXPECT_FLOAT_EQ(lay->GetAnimation()->GetTransformation().dy, 16.f);
  SAutoRefPtr<IRenderTarget> rt;
  ASSERT_TRUE(host.RenderOffscreen(&rt));
  // The window is 50 high and starts at 0, so an offset of 16 puts its red at rows 16 to 65. Row 5
  // shows the root again, and row 60 is red although the layout rectangle ends at 50.
  EXPECT_TRUE(kittest::IsColor(rt, 100, 5, 0, 0, 0, 0)) << "moved away from its top";
  EXPECT_TRUE(kittest::IsColor(rt, 100, 60, 255, 0, 0, 0)) << "drawn 16 lower";
  EXPECT_EQ(lay->GetWindowRect(), CRect(50, 0, 150, 50)) << "the layout itself does not move";

  // Two kinds of refusal: a name that no interpolator has gives E_FAIL, text that is not a number
  // gives E_INVALIDARG.
  EXPECT_EQ(Make(L"alpha", {})->SetAttribute(L"interpolator", L"Bouncy", FALSE), E_FAIL);
  EXPECT_EQ(Make(L"alpha", {})->SetAttribute(L"duration", L"long", FALSE), E_INVALIDARG);
}

TEST_F(KitAnimation, AWindowDestroyedWhileAnimatingLeavesTheClock) {
  SWindow* icon = host.FindChildByName(L"icon");
  // Ten seconds is far longer than the test takes, so the animation is certainly still running
  // when its window is destroyed.
  icon->StartAnimation(Make(L"alpha", {{L"duration", L"10000"}, {L"fromAlpha", L"0"}, {L"toAlpha", L"1"}}));
  host.GetRoot()->DestroyChild(icon);
  bool ticked = false;
  SWindow* lay = host.FindChildByName(L"main_lay");
  lay->SubscribeEvent(EventAnimationStop::EventID, [&](EventArgs*) { return ticked = true; });
  // A short animation on another window shows that frames still arrive. The icon pointer is dead
  // from here on and must not be used.
  lay->StartAnimation(Make(L"alpha", {{L"duration", L"50"}}));
  EXPECT_TRUE(kittest::PumpUntil([&] { return ticked; })) << "the clock runs on without the destroyed window";
}

TEST_F(KitAnimation, AnimatedButtonsFadeTheirHoverFrame) {
  auto* fade = host.FindChildByName2<FadeProbe>(L"fade");
  auto* still = host.FindChildByName2<FadeProbe>(L"still");
  ASSERT_NE(fade, nullptr);
  // -1 means that no fade is running; a running fade reports its alpha from 0 up.
  EXPECT_EQ(fade->GetHoverFadeAlpha(), -1);
  POINT c = kittest::CenterOf(fade);
  kittest::MouseMove(host.m_hWnd, c.x, c.y);
  EXPECT_EQ(fade->GetHoverFadeAlpha(), 0) << "the fade starts with the hover";
  int highest = 0;
  // The highest value is sampled on every check, until -1 tells that the fade-in is over. A value
  // above 0 proves that the fade passed through steps and did not jump from 0 to its end.
  EXPECT_TRUE(kittest::PumpUntil([&] {
    highest = std::max(highest, fade->GetHoverFadeAlpha());
    return fade->GetHoverFadeAlpha() == -1;
  }));
  EXPECT_GT(highest, 0);
  POINT s = kittest::CenterOf(still);
  // One move does two things: it brings the hover to the second button and takes it from the
  // first, which then has to start fading out.
  kittest::MouseMove(host.m_hWnd, s.x, s.y);
  EXPECT_EQ(still->GetHoverFadeAlpha(), -1) << "no fade without animate";
  EXPECT_TRUE(still->GetState() & WndState_Hover);
  EXPECT_NE(fade->GetHoverFadeAlpha(), -1) << "leaving fades out";
}

}  // namespace

namespace {

// An animated image that records each frame it moves to.
class FrameProbe : public SOUI::SAnimateImgWnd {
  SOUI_CLASS_NAME(SOUI::SAnimateImgWnd, L"frameprobe")
 public:
  // Starts with frame 0, because the image shows it before the first call of OnNextFrame and it
  // would otherwise be missing.
  std::vector<int> seen{0};
  void OnNextFrame() override {
    // The base class has to move on first, so that GetCurrentFrame gives the new frame. A call
    // that leaves the frame as it was adds nothing to the list.
    SAnimateImgWnd::OnNextFrame();
    if (seen.back() != GetCurrentFrame()) seen.push_back(GetCurrentFrame());
  }
};

TEST_F(KitAnimation, AnAnimatedImagePlaysEveryFrameInTurnAndHoldsTheOneItStoppedAt) {
  kit->app->GetObjectFactoryMgr().TplRegisterFactory<FrameProbe>();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<n>
      <frameprobe name="spin" pos="150,60,@20,@20" skin="skin_states" speed="20"/>
      <frameprobe name="once" pos="150,90,@20,@20" skin="skin_states" speed="20" repeat="1"/>
      <animateimg name="paused" pos="120,60,@20,@20" skin="skin_states" autoStart="0"/>
    </n>)"));
  // The children join the root that SetUp built, so the new class only has to be registered before
  // this call.
  ASSERT_TRUE(host.GetRoot()->CreateChildren(doc.child("n")));
  auto* spin = host.FindChildByName2<FrameProbe>(L"spin");
  auto* once = host.FindChildByName2<FrameProbe>(L"once");
  auto* paused = host.FindChildByName2<SAnimateImgWnd>(L"paused");
  ASSERT_TRUE(spin && once && paused);
  EXPECT_FALSE(paused->IsPlaying());
  // Six entries are needed to see the four frames start over: 0, 1, 2, 3, 0, 1. The second image
  // has to finish its single round as well.
  ASSERT_TRUE(kittest::PumpUntil([&] { return spin->seen.size() >= 6 && !once->IsPlaying(); }));
  spin->Stop();
  // Only the first six are compared, as the image may have moved further while the other one
  // finished.
  EXPECT_EQ(std::vector<int>(spin->seen.begin(), spin->seen.begin() + 6), std::vector<int>({0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(once->seen, std::vector<int>({0, 1, 2, 3})) << "one round, ending on the last frame";

  // What shows is the frame it holds: the skin's frame drawn alone gives the same pixels.
  const int held = spin->GetCurrentFrame();
  // Gives a frame that is still due the chance to arrive; the stopped image must not take it.
  kittest::Pump();
  EXPECT_EQ(spin->GetCurrentFrame(), held);
  auto rt = kittest::Render(host, L"animateimg");
  ISkinObj* skin = GETSKIN(L"skin_states", 100);
  // Each image is compared at two points with its expected frame drawn alone at the same size. The
  // points are relative to the window, so the window's corner is added on the rendered side only.
  for (auto [w, frame] : {std::pair<SWindow*, int>{spin, held}, {once, 3}, {paused, 0}}) {
    auto ref = kittest::Target(20, 20);
    RECT rc{0, 0, 20, 20};
    skin->DrawByIndex(ref, &rc, frame);
    CRect r = w->GetWindowRect();
    for (POINT p : {POINT{10, 10}, POINT{3, 16}}) {
      EXPECT_EQ(rt->GetPixel(r.left + p.x, r.top + p.y), ref->GetPixel(p.x, p.y)) << w->GetName().c_str() << " frame " << frame;
    }
  }
}

}  // namespace
