// The framework message box shown by the real main window as host, driven with real clicks: the
// result word, the button sets, custom texts, the close button, nesting, line breaks and the
// customer-service button.
#include <cstring>

#include "../analytics/collector_records.h"
#include "box_driver.h"
#include "dpi_fixture.h"
#include "framework/framework_host.h"
#include "host_fixture.h"
#include "kit/controls.h"
#include "test_env.h"

namespace {

using MessageBoxTest = HostTest;

using namespace SOUI;

// Shows a box from the UI thread with the step run inside its loop; the box's result.
int ShowWith(IZentariFramework* host, UINT type, const BoxDriver::Step& step, const wchar_t* text = L"要继续吗？",
             const wchar_t* caption = L"提示", const wchar_t* const* buttons = nullptr, int checkState = 0,
             int style = 0) {
  // Must exist before the call below, which does not return until the box has ended. By default it
  // skips a box that is already open, so the step gets the new one.
  BoxDriver driver(step);
  const int result = host->ShowMessageBox(nullptr, text, caption, type, checkState, nullptr, buttons, style);
  // Without this check a box that ended by some other route could pass with a plausible result.
  EXPECT_TRUE(driver.Ran());
  return result;
}

TEST_F(MessageBoxTest, CheckBoxStateIsPackedIntoTheResult) {
  OpenInstaller();
  struct Case {
    int initial;
    int clicksOnCheck;
    int expected;
  };
  // With the box ticked at the end, the result is button id 1 plus the 0x0E000000 that was passed
  // in the type; unticked, it is the bare id. Starting at 1, one click unticks it and gives 1;
  // starting at 0, two clicks cancel out and also give 1.
  const Case cases[] = {{0, 1, 0x0E000001}, {0, 0, 1}, {1, 0, 0x0E000001}, {1, 1, 1}, {0, 2, 1}};
  for (const Case& c : cases) {
    const int result = ShowWith(host(), 0x0E000031, [&](ZentariMessageBoxDialog& box) {
      WaitForAnimations();
      SWindow* check = BoxChild(box, L"check");
      // TRUE makes the parents count too, so a check box inside a hidden container would fail
      // here.
      ASSERT_TRUE(check && check->IsVisible(TRUE));
      EXPECT_STREQ(check->GetWindowText().c_str(), L"不再提示");
      EXPECT_TRUE(BoxChild(box, L"msgicon")->IsVisible());
      for (int i = 0; i < c.clicksOnCheck; ++i) ClickIn(box, check);
      ClickIn(box, BoxButton(box, L"button1st"));
    }, L"删除这些文件？", L"提示", nullptr, c.initial);
    EXPECT_EQ(result, c.expected) << "initial " << c.initial << ", clicks " << c.clicksOnCheck;
  }
}

// Covers how the type word shapes the box: the low bits choose the button page and ids, and
// without icon or check box bits those parts stay hidden.
TEST_F(MessageBoxTest, YesNoShowsTwoButtonsWithTheirRoleNames) {
  OpenInstaller();
  const int result = ShowWith(host(), MB_YESNO, [&](ZentariMessageBoxDialog& box) {
    auto* tab = static_cast<STabCtrl*>(BoxChild(box, L"btnSwitch"));
    ASSERT_NE(tab, nullptr);
    // Page 1 is the two-button page; a one-button box uses page 0, as the custom set without texts
    // shows further down.
    EXPECT_EQ(tab->GetCurSel(), 1);
    SWindow* yes = BoxButton(box, L"button1st");
    SWindow* no = BoxButton(box, L"button2nd");
    ASSERT_TRUE(yes && no);
    // The window id of a button is the value the box returns for it, which is why clicking "no"
    // gives IDNO below.
    EXPECT_EQ(yes->GetID(), IDYES);
    EXPECT_EQ(no->GetID(), IDNO);
    EXPECT_STREQ(yes->GetWindowText().c_str(), L"yes") << "no translation for this role";
    EXPECT_STREQ(no->GetWindowText().c_str(), L"no");
    EXPECT_FALSE(BoxChild(box, L"msgicon")->IsVisible());
    EXPECT_FALSE(BoxChild(box, L"check_bkg")->IsVisible());
    EXPECT_TRUE(BoxChild(box, L"btn_online_server")->IsVisible());
    ClickIn(box, no);
  });
  EXPECT_EQ(result, IDNO);
  // OK and Cancel are translated; bit 16 hides the customer-service button.
  EXPECT_EQ(ShowWith(host(), MB_OKCANCEL | 0x00010000, [&](ZentariMessageBoxDialog& box) {
              EXPECT_STREQ(BoxButton(box, L"button1st")->GetWindowText().c_str(), L"确定");
              EXPECT_STREQ(BoxButton(box, L"button2nd")->GetWindowText().c_str(), L"取消");
              EXPECT_FALSE(BoxChild(box, L"btn_online_server")->IsVisible());
              ClickIn(box, BoxButton(box, L"button2nd"));
            }),
            IDCANCEL);
}

// The list ends at its null entry, and the number of texts before it picks the page. With three
// texts the results go by position: Yes, No, Cancel, whatever the labels say.
TEST_F(MessageBoxTest, CustomButtonTextsGiveTheirOwnSet) {
  OpenInstaller();
  const wchar_t* const three[] = {L"保存", L"不保存", L"取消操作", nullptr};
  struct Case {
    const wchar_t* button;
    int expected;
  };
  for (const Case& c : {Case{L"button1st", IDYES}, Case{L"button2nd", IDNO}, Case{L"button3rd", IDCANCEL}}) {
    const int result = ShowWith(host(), kMessageBoxCustomButtons, [&](ZentariMessageBoxDialog& box) {
      for (int i = 0; i < 3; ++i) {
        const wchar_t* names[] = {L"button1st", L"button2nd", L"button3rd"};
        SWindow* b = BoxButton(box, names[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(b->GetWindowText().c_str(), three[i]);
      }
      ClickIn(box, BoxButton(box, c.button));
    }, L"文件已修改", L"保存", three);
    EXPECT_EQ(result, c.expected) << testing::PrintToString(std::wstring(c.button));
  }
  // No text at all: one button with an empty label.
  const wchar_t* const none[] = {nullptr};
  EXPECT_EQ(ShowWith(host(), kMessageBoxCustomButtons, [&](ZentariMessageBoxDialog& box) {
              auto* tab = static_cast<STabCtrl*>(BoxChild(box, L"btnSwitch"));
              EXPECT_EQ(tab->GetCurSel(), 0);
              SWindow* only = BoxButton(box, L"button1st");
              EXPECT_STREQ(only->GetWindowText().c_str(), L"");
              ClickIn(box, only);
            }, L"text", L"caption", none),
            IDOK);
  // A set outside the six: one OK button.
  EXPECT_EQ(ShowWith(host(), 6, [&](ZentariMessageBoxDialog& box) { ClickIn(box, BoxButton(box, L"button1st")); }),
            IDOK);
}

// The last argument, style 1, changes the places of the buttons but not their names or ids:
// button1st is still OK, now on the right.
TEST_F(MessageBoxTest, SwappedStylePutsTheSecondButtonFirst) {
  OpenInstaller();
  const int result = ShowWith(host(), MB_OKCANCEL, [&](ZentariMessageBoxDialog& box) {
    // Rectangles are compared below, so the layout has to be up to date first.
    box.GetRoot()->UpdateLayout();
    SWindow* ok = BoxButton(box, L"button1st");
    SWindow* cancel = BoxButton(box, L"button2nd");
    EXPECT_LT(cancel->GetWindowRect().left, ok->GetWindowRect().left);
    // A fixed gap of 16 between the two: if Cancel ends at 200, OK starts at 216.
    EXPECT_EQ(ok->GetWindowRect().left, cancel->GetWindowRect().right + 16);
    ClickIn(box, ok);
  }, L"text", L"caption", nullptr, 0, 1);
  EXPECT_EQ(result, IDOK);
}

// 8 is IDCLOSE. This set has a Cancel button of its own, so the caller can tell the close button
// from Cancel, which would be 2.
TEST_F(MessageBoxTest, CloseButtonAnswersEight) {
  OpenInstaller();
  EXPECT_EQ(ShowWith(host(), MB_YESNOCANCEL | MB_ICONERROR, [&](ZentariMessageBoxDialog& box) {
              // Lets the box settle, so that the picture does not catch it halfway through its
              // animation.
              WaitForAnimations();
              SaveBoxPicture(box, L"yes-no-cancel-error");
              ClickIn(box, BoxChild(box, L"btn_msg_close"));
            }),
            8);
}

// The outer step stays on the stack while the inner box runs its own loop. Current must follow the
// innermost box and return to the outer one afterwards, and each close must add one notification.
TEST_F(MessageBoxTest, BoxesNestAndEachClosePostsOneNotification) {
  OpenInstaller();
  int closed = 0;
  dlg->AddNotifyHandler(MESSAGE_BOX_NOTIFY_CLOSED, [&](LPARAM) { return ++closed; });
  ZentariMessageBoxDialog* outer = nullptr;
  int innerResult = 0;
  const int outerResult = ShowWith(host(), MB_OKCANCEL, [&](ZentariMessageBoxDialog& box) {
    outer = &box;
    EXPECT_EQ(ZentariMessageBoxDialog::GetCurrentWindow(), box.m_hWnd);
    // Created while the outer box is current, so that box is its notThis by default and the driver
    // waits for the second one.
    BoxDriver inner([&](ZentariMessageBoxDialog& second) {
      EXPECT_NE(&second, outer);
      EXPECT_EQ(ZentariMessageBoxDialog::Current(), &second);
      ClickIn(second, BoxButton(second, L"button1st"));
    });
    innerResult = host()->ShowMessageBox(box.m_hWnd, L"第二个", L"内层", MB_OK, 0, nullptr, nullptr, 0);
    EXPECT_TRUE(inner.Ran());
    EXPECT_EQ(ZentariMessageBoxDialog::Current(), outer) << "the outer box is current again";
    // The notification is posted rather than sent, so the count reaches 1 only after messages are
    // handled.
    Pump();
    EXPECT_EQ(closed, 1);
    ClickIn(box, BoxButton(box, L"button2nd"));
  });
  EXPECT_EQ(innerResult, IDOK);
  EXPECT_EQ(outerResult, IDCANCEL);
  EXPECT_EQ(ZentariMessageBoxDialog::Current(), nullptr);
  // Delivers the outer box's notification, which was posted as it closed.
  Pump();
  EXPECT_EQ(closed, 2);
}

// Both text and title turn each CR LF pair into a single line feed. The heights then show that the
// text really takes two lines and shrinks when it is replaced by a short one.
TEST_F(MessageBoxTest, CarriageReturnLineFeedShowsTwoLines) {
  OpenInstaller();
  ShowWith(host(), MB_OK, [&](ZentariMessageBoxDialog& box) {
    SWindow* text = BoxChild(box, L"msgtext");
    SWindow* title = BoxChild(box, L"msgtitle");
    EXPECT_STREQ(text->GetWindowText().c_str(), L"第一行\n第二行");
    EXPECT_STREQ(title->GetWindowText().c_str(), L"标题\n续");
    int lineHeight = 0;
    host()->MeasureText(text, L"第一行", &lineHeight);
    ASSERT_GT(lineHeight, 0);
    // Two pixels of tolerance: with a line height of 20 the two-line text must be at least 38
    // high, and the single line below must stay under 38.
    EXPECT_GE(text->GetWindowRect().Height(), 2 * lineHeight - 2);
    // The text of an open box can be replaced.
    box.SetMessageText(L"换了的文本");
    EXPECT_STREQ(text->GetWindowText().c_str(), L"换了的文本");
    EXPECT_LT(text->GetWindowRect().Height(), 2 * lineHeight - 2);
    ClickIn(box, BoxButton(box, L"button1st"));
  }, L"第一行\r\n第二行", L"标题\r\n续");
}

TEST_F(MessageBoxTest, ABoxOfItsOwnNeedsNoHostCall) {
  OpenInstaller();
  // Null until the step runs, so the check at the end also shows that a window was really
  // reported.
  HWND shown = nullptr;
  BoxDriver driver([&](ZentariMessageBoxDialog& box) {
    shown = ZentariMessageBoxDialog::GetCurrentWindow();
    EXPECT_EQ(shown, box.m_hWnd);
    ClickIn(box, BoxButton(box, L"button1st"));
  });
  // Goes through the static Show instead of the host, and blocks in the same way until the box is
  // answered.
  EXPECT_EQ(ZentariMessageBoxDialog::Show(nullptr, L"独立的框", L"提示", MB_OK, 0, nullptr), IDOK);
  EXPECT_TRUE(driver.Ran());
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(ZentariMessageBoxDialog::GetCurrentWindow(), nullptr);
}

// Shows the same box under two configured scales and compares both the scale it reports and its
// window size in pixels.
TEST_F(MessageBoxTest, TheBoxTakesTheConfiguredScale) {
  OpenInstaller();
  auto sizeAt = [&](const wchar_t* scale, int* treeScale) {
    // Stays in scope until the box has closed, so the box is created and measured under this
    // scale.
    DialConfig config(L"1", scale);
    SIZE size{};
    ShowWith(host(), MB_OKCANCEL, [&](ZentariMessageBoxDialog& box) {
      RECT rc{};
      GetWindowRect(box.m_hWnd, &rc);
      size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
      *treeScale = box.GetScale();
      ClickIn(box, BoxButton(box, L"button1st"));
    });
    return size;
  };
  int at100 = 0, at130 = 0;
  const SIZE normal = sizeAt(L"100", &at100);
  const SIZE large = sizeAt(L"130", &at130);
  EXPECT_EQ(at100, 100);
  EXPECT_EQ(at130, 130);
  // Integer arithmetic, so fractions are dropped: a width of 401 at 100 must become 521 at 130.
  EXPECT_EQ(large.cx, normal.cx * 130 / 100);
  EXPECT_EQ(large.cy, normal.cy * 130 / 100);
}

// A component of kind 59 that counts the customer-service notifications.
class ServiceDesk : public IZentariUIComponent {
 public:
  void* GetInterface(const wchar_t*) override { return nullptr; }
  // Does nothing because the desk is a local variable of the test and must not be deleted through
  // this call.
  void Release() override {}
  int GetKind() override { return 59; }
  HRESULT Layout(const RECT*) override { return S_OK; }
  HRESULT Show(LPARAM) override { return S_OK; }
  HRESULT Close(LPARAM) override { return S_OK; }
  int Notify(UINT id, LPARAM) override {
    if (id == NOTIFY_CUSTOMER_SERVICE) ++requests;
    return 0;
  }
  int requests = 0;
};

// One click must have three effects without ending the box: a notification to the component, a
// shared value naming where the request came from, and one analytics record.
TEST_F(MessageBoxTest, CustomerServiceButtonReportsThePageAndLeavesTheBoxOpen) {
  OpenInstaller();
  ServiceDesk desk;
  dlg->AddComponent(&desk, nullptr, L"{0, 0, 0, 0}");
  // A name unique to this run, put into the box text so that the record of this click can be told
  // from others.
  const std::string page = analytics_test::UniqueName("page");
  const std::wstring text = testenv::Wide(page) + L" 下载失败";
  const std::string textUtf8 = testenv::Utf8(text);
  const int result = ShowWith(host(), MB_OK | MB_ICONWARNING, [&](ZentariMessageBoxDialog& box) {
    WaitForAnimations();
    ClickIn(box, BoxChild(box, L"btn_online_server"));
    Pump();
    EXPECT_EQ(ZentariMessageBoxDialog::Current(), &box) << "the box stays open";
    EXPECT_TRUE(IsWindowVisible(box.m_hWnd));
    ClickIn(box, BoxButton(box, L"button1st"));
  }, text.c_str(), L"网络错误");
  EXPECT_EQ(result, IDOK);
  // Handles what is still queued before the count is read.
  Pump();
  EXPECT_EQ(desk.requests, 1);
  unsigned char from[16] = {};
  // Goes in as the capacity, 16, and comes back as the length stored, here 9 with the closing zero
  // byte.
  DWORD size = sizeof from;
  ASSERT_EQ(host()->GetSharedData(L"CustomServiceFrom", from, &size), S_OK);
  const unsigned char gbk[] = {0xCF, 0xB5, 0xCD, 0xB3, 0xB5, 0xAF, 0xB4, 0xB0, 0x00};
  ASSERT_EQ(size, sizeof gbk);
  EXPECT_EQ(std::memcmp(from, gbk, sizeof gbk), 0);
  // The record's page field is the whole message text in UTF-8, not just the unique part, so both
  // the event id and the full text have to match.
  const auto records = analytics_test::WaitForRecords(
      analytics_test::kUdpRecords,
      [&](const Json::Value& e) {
        return e["x_event_id"].asString() == "client_support_click" && e["x_page"].asString() == textUtf8;
      },
      1);
  ASSERT_EQ(records.size(), 1u);
  // Done while desk still exists, since the dialog was given a pointer to this local.
  dlg->UnloadComponents();
}

}  // namespace
