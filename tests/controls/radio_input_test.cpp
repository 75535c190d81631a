// Radio boxes in a real host window, clicked with the real mouse: one of a group checked at a time,
// the command of the clicked one, the state changes of the one it unchecked (none from a "radio3").
#include <algorithm>
#include <string>
#include <vector>

#include "controls/radio_box3.h"
#include "controls/radio_ex.h"
#include "controls_fixture.h"
#include "gui_helpers.h"

namespace {

using namespace SOUI;

// Two groups share the root: the first three radios, of two classes, and the radio3 pair. Each
// group starts with its first member checked, which Checked() gives as 10010.
const char kLayout[] = R"(<SOUI width="320" height="140">
  <root colorBkgnd="#203040">
    <radioex name="tab1" pos="20,20,@80,@30" skin="skin_icon4" checked="1">
      <window name="tab1_face" pos="4,7,@16,@16" skin="skin_icon4"/>
    </radioex>
    <radioex name="tab2" pos="110,20,@80,@30" skin="skin_icon4"/>
    <radio name="plain" pos="200,20,@100,@30" text="plain" colorText="#FFFFFF"/>
    <radio3 name="opt1" pos="20,80,@120,@30" text="一" colorText="#FFFFFF" checked="1"/>
    <radio3 name="opt2" pos="150,80,@120,@30" text="二" colorText="#FFFFFF"/>
  </root>
</SOUI>)";

// The order here sets the digit each name has in Checked(): in 01010 the second digit is tab2 and
// the fourth opt1.
const wchar_t* const kRadios[] = {L"tab1", L"tab2", L"plain", L"opt1", L"opt2"};

class ControlsRadioInput : public controlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    env->app->GetObjectFactoryMgr().TplRegisterFactory<SRadioBox3>();  // code may create it; this layout does
    ASSERT_TRUE(kittest::ShowHostFromXml(host, kLayout));
    // A real click lands on whatever window is on top at that point of the screen, so the host
    // comes to the foreground before the first one.
    SetForegroundWindow(host.m_hWnd);
    kittest::Pump();
    for (const wchar_t* name : kRadios) {
      SWindow* w = host.FindChildByName(name);
      ASSERT_NE(w, nullptr);
      w->SubscribeEvent(EventCmd::EventID, [this, name](EventArgs*) { return events.push_back(std::wstring(L"cmd ") + name), TRUE; });
      w->SubscribeEvent(EventSwndStateChanged::EventID, [this, name](EventArgs* e) {
        auto* s = static_cast<EventSwndStateChanged*>(e);
        // The XOR keeps the bits that differ, so hover and push changes during a click are left
        // out. From Hover to Hover|Check it gives Check, logged as "checked".
        if ((s->dwOldState ^ s->dwNewState) & WndState_Check) {
          events.push_back(std::wstring(s->dwNewState & WndState_Check ? L"checked " : L"unchecked ") + name);
        }
        return TRUE;
      });
    }
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a failed assertion in SetUp, so the window may not exist
    // here.
    if (host.IsWindow()) host.DestroyWindow();
    ControlsTest::TearDown();
  }
  void ClickOn(const wchar_t* name) {
    events.clear();
    host.GetRoot()->UpdateLayout();
    POINT c = kittest::CenterOf(host.FindChildByName(name));
    ClientToScreen(host.m_hWnd, &c);
    kittest::RealClick(c);
    // The click arrives through the message queue, so its effects have to be waited for. The
    // command follows the check changes of the same click; once it is logged, those are in the
    // list too.
    EXPECT_TRUE(kittest::PumpUntil([&] {
      return std::find(events.begin(), events.end(), std::wstring(L"cmd ") + name) != events.end();
    })) << "the click reached " << testing::PrintToString(std::wstring(name));
  }
  std::wstring Checked() {
    std::wstring s;
    for (const wchar_t* name : kRadios) s += host.FindChildByName(name)->IsChecked() ? L'1' : L'0';
    return s;
  }

  SHostWnd host;
  std::vector<std::wstring> events;
};

TEST_F(ControlsRadioInput, AClickChecksOneOfTheGroupAndUnchecksTheOther) {
  EXPECT_EQ(Checked(), L"10010");
  SWindow* face = host.FindChildByName(L"tab1_face");
  EXPECT_TRUE(face->IsChecked()) << "the tab's child follows it";

  ClickOn(L"tab2");
  EXPECT_EQ(Checked(), L"01010");
  EXPECT_EQ(events, (std::vector<std::wstring>{L"unchecked tab1", L"checked tab2", L"cmd tab2"}));
  EXPECT_FALSE(face->IsChecked());

  ClickOn(L"plain");
  EXPECT_EQ(Checked(), L"00110");
  EXPECT_EQ(events, (std::vector<std::wstring>{L"unchecked tab2", L"checked plain", L"cmd plain"}));

  ClickOn(L"plain");
  EXPECT_EQ(Checked(), L"00110") << "a click never unchecks";
  EXPECT_EQ(events, (std::vector<std::wstring>{L"cmd plain"}));

  // The radio3 pair is a group of its own, and the one it unchecks says nothing.
  ClickOn(L"opt2");
  EXPECT_EQ(Checked(), L"00101");
  EXPECT_EQ(events, (std::vector<std::wstring>{L"checked opt2", L"cmd opt2"}));
  ClickOn(L"opt2");
  EXPECT_EQ(Checked(), L"00101");

  // plain gives way to tab1 while opt2, in the other group, stays: 00101 becomes 10001.
  ClickOn(L"tab1");
  EXPECT_EQ(Checked(), L"10001");
  EXPECT_TRUE(face->IsChecked());
  auto rt = kittest::Render(host, L"radio_input_tab1");
  POINT facePoint = kittest::CenterOf(face);
  // The tab and its child use the same skin and the child is drawn on top, so blue here needs the
  // check bit in the child's own state.
  EXPECT_TRUE(controlstest::Near(rt->GetPixel(facePoint.x, facePoint.y), 0, 0, 255)) << "the child's checked frame";
}

}  // namespace
