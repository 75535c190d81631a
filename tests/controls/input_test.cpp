// The program's controls in a real host window: clicks, presses released outside, the space key,
// commands, and one click through the system's mouse.
#include "controls/checkbox2.h"
#include "controls/checkbox_ex.h"
#include "controls/round_wnd.h"
#include "controls_fixture.h"
#include "gui_helpers.h"

namespace {

using namespace SOUI;
using kittest::CenterOf;
using kittest::Click;
using kittest::MouseDown;
using kittest::MouseMove;
using kittest::MouseUp;

// The tests use these positions directly: (270,50), where presses are released outside, is the
// middle of the window named elsewhere. The names must match the list subscribed in SetUp.
const char kLayout[] = R"(<SOUI width="320" height="200" translucent="1">
  <root colorBkgnd="#203040">
    <check2 name="chk2" pos="20,20,@160,@24" colorText="#FFFFFF" text="check2"/>
    <check2 name="chk2_bare" pos="20,50,@160,@24" skin="" colorText="#FFFFFF" text="bare"/>
    <checkex name="chk_agree" pos="20,80,@200,@24" skin="skin_box" spacing="12" colorText="#FFFFFF" text="同意"/>
    <roundWnd name="btn_round" pos="20,120,@164,@40" cornerSize="58" colorBkgnd="#4A4A4A" text="立即卸载"/>
    <window name="elsewhere" pos="240,20,@60,@60" colorBkgnd="#808080"/>
  </root>
</SOUI>)";

class ControlsInput : public controlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_TRUE(kittest::ShowHostFromXml(host, kLayout));
    for (const wchar_t* name : {L"chk2", L"chk2_bare", L"chk_agree", L"btn_round"}) {
      // Each control appends its own name, so the vector records both how often commands fired and
      // in which order. The name is captured as a pointer, which stays valid because it refers to
      // a string literal.
      host.FindChildByName(name)->SubscribeEvent(EventCmd::EventID, [this, name](EventArgs* e) {
        commands.push_back(name);
        return TRUE;
      });
    }
  }
  void TearDown() override {
    // The window has to go before the base class deletes the application its controls depend on.
    // The check covers a set-up that failed before the window was created.
    if (host.IsWindow()) host.DestroyWindow();
    ControlsTest::TearDown();
  }
  HWND hwnd() { return host.m_hWnd; }
  void Key(UINT vk) {
    SendMessageW(hwnd(), WM_KEYDOWN, vk, 1);
    // Bits 30 and 31 mark a key that was down and is now being released, as Windows reports it;
    // the low bits are a repeat count of 1. SendMessage returns after the message is handled, so
    // the result can be checked at once.
    SendMessageW(hwnd(), WM_KEYUP, vk, 0xC0000001);
  }
  SHostWnd host;
  std::vector<std::wstring> commands;
};

TEST_F(ControlsInput, Check2TogglesOnAClickInsideAndFiresTheCommand) {
  auto* chk = host.FindChildByName2<SCheckBox2>(L"chk2");
  ASSERT_NE(chk, nullptr);
  // The middle of the window, about (100,32), is on the text side, left of the box at the right
  // edge. The first click thus tests the window and the second the box itself.
  POINT c = CenterOf(chk);
  Click(hwnd(), c.x, c.y);
  EXPECT_TRUE(chk->IsChecked());
  EXPECT_FALSE(chk->GetState() & WndState_PushDown);
  EXPECT_EQ(commands, std::vector<std::wstring>({L"chk2"}));
  CRect box = chk->GetBoxRect();
  Click(hwnd(), box.CenterPoint().x, box.CenterPoint().y);
  EXPECT_FALSE(chk->IsChecked()) << "the box toggles it back";

  // Pressed inside, released outside: nothing changes and nothing fires.
  commands.clear();
  MouseDown(hwnd(), c.x, c.y);
  EXPECT_TRUE(chk->GetState() & WndState_PushDown);
  MouseMove(hwnd(), 270, 50);
  MouseUp(hwnd(), 270, 50);
  EXPECT_FALSE(chk->IsChecked());
  // The release happens over another window, yet the pressed state must still be cleared, or the
  // check box would stay drawn as pressed.
  EXPECT_FALSE(chk->GetState() & WndState_PushDown);
  EXPECT_TRUE(commands.empty());

  // A double click is a second press: two toggles in all.
  MouseDown(hwnd(), c.x, c.y);
  MouseUp(hwnd(), c.x, c.y);
  // Windows sends this message in place of the second button-down. Two toggles end unchecked, the
  // same as none, so the count of two commands is what proves that both presses worked.
  SendMessageW(hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  MouseUp(hwnd(), c.x, c.y);
  EXPECT_FALSE(chk->IsChecked());
  EXPECT_EQ(commands.size(), 2u);
}

TEST_F(ControlsInput, Check2WithoutABoxTogglesAllTheSame) {
  auto* bare = host.FindChildByName2<SCheckBox2>(L"chk2_bare");
  ASSERT_NE(bare, nullptr);
  POINT c = CenterOf(bare);
  Click(hwnd(), c.x, c.y);
  EXPECT_TRUE(bare->IsChecked());
  EXPECT_EQ(commands, std::vector<std::wstring>({L"chk2_bare"}));
}

TEST_F(ControlsInput, SpaceTogglesTheFocusedCheckBoxAndFiresTheCommand) {
  auto* chk = host.FindChildByName2<SCheckBox2>(L"chk2");
  ASSERT_NE(chk, nullptr);
  chk->SetFocus();
  Key(VK_SPACE);
  EXPECT_TRUE(chk->IsChecked());
  EXPECT_EQ(commands, std::vector<std::wstring>({L"chk2"})) << "no click happened, the command fires anyway";
  Key(VK_SPACE);
  EXPECT_FALSE(chk->IsChecked());
  // These keys arrive while the check box has the focus, so the unchanged state and the count of
  // two show that they are ignored, not merely sent elsewhere.
  Key('A');
  Key(VK_RETURN);
  EXPECT_FALSE(chk->IsChecked()) << "other keys do nothing";
  EXPECT_EQ(commands.size(), 2u);

  // A click gives the focus (it is focusable), so space then acts on it.
  auto* agree = host.FindChildByName2<SCheckBoxEx>(L"chk_agree");
  ASSERT_NE(agree, nullptr);
  POINT a = CenterOf(agree);
  // The focus was on the other check box until now. The final list shows that the following space
  // goes to the clicked one and no longer to the first.
  Click(hwnd(), a.x, a.y);
  EXPECT_TRUE(agree->IsChecked());
  EXPECT_EQ(host.GetFocus(), agree);
  Key(VK_SPACE);
  EXPECT_FALSE(agree->IsChecked());
  EXPECT_EQ(commands, std::vector<std::wstring>({L"chk2", L"chk2", L"chk_agree", L"chk_agree"}));
}

TEST_F(ControlsInput, TheRoundButtonFiresItsCommandOnAClick) {
  SWindow* round = host.FindChildByName(L"btn_round");
  POINT c = CenterOf(round);
  Click(hwnd(), c.x, c.y);
  // The exact list also rules out a second command from the same click.
  EXPECT_EQ(commands, std::vector<std::wstring>({L"btn_round"}));
}

TEST_F(ControlsInput, ARealMouseClickTicksTheAgreementBox) {
  auto* agree = host.FindChildByName2<SCheckBoxEx>(L"chk_agree");
  ASSERT_NE(agree, nullptr);
  SetForegroundWindow(hwnd());
  CRect text;
  agree->GetTextRect(&text);
  // With the box of 16 and the spacing of 12 the text starts at 48, so the click lands at x = 52,
  // clear of the box.
  POINT c{text.left + 4, text.CenterPoint().y};  // on the text: the whole window takes the click
  // The system's mouse works in screen coordinates, while the text rectangle is relative to the
  // host's client area.
  ClientToScreen(hwnd(), &c);
  // Real input reaches the window through the message queue, not during the call, so each step
  // pumps messages until its effect shows before the next one follows. Checking right after a step
  // could run before the message was handled.
  kittest::RealClick(c, [&](kittest::ClickStep step) {
    switch (step) {
      case kittest::ClickStep::kMoved:
        EXPECT_TRUE(kittest::PumpUntil([&] { return host.GetHover() == agree; })) << "the move reached the host";
        break;
      case kittest::ClickStep::kPressed:
        EXPECT_TRUE(kittest::PumpUntil([&] { return (agree->GetState() & WndState_PushDown) != 0; }));
        break;
      case kittest::ClickStep::kReleased:
        EXPECT_TRUE(kittest::PumpUntil([&] { return !commands.empty(); }));
        break;
    }
  });
  EXPECT_TRUE(agree->IsChecked());
  EXPECT_EQ(commands, std::vector<std::wstring>({L"chk_agree"}));
}

}  // namespace
