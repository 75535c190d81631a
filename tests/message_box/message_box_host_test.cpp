// Message boxes asked of the host from other threads, without a main window, and posted.
#include "box_driver.h"
#include "framework/framework_host.h"
#include "host_fixture.h"

namespace {

using MessageBoxTest = HostTest;

using namespace SOUI;

// The system message box of this process with that caption, waited for up to 10 s.
HWND WaitForSystemBox(const wchar_t* caption) {
  // Holds the latest lookup, so it is still null when the wait times out.
  HWND found = nullptr;
  kittest::PumpUntil([&] { return (found = FindWindowW(L"#32770", caption)) != nullptr; }, 10000);
  return found;
}

// The driver is set up on the UI thread before the worker asks. Its step reads the box's thread,
// owner and place while the box is alive, and the checks follow once the worker's call has
// returned.
TEST_F(MessageBoxTest, BoxAskedFromAWorkerShowsOnTheUiThread) {
  OpenInstaller();
  DWORD boxThread = 0;
  HWND owner = nullptr;
  RECT boxRect{}, ownerRect{};
  BoxDriver driver([&](ZentariMessageBoxDialog& box) {
    boxThread = GetWindowThreadProcessId(box.m_hWnd, nullptr);
    owner = GetWindow(box.m_hWnd, GW_OWNER);
    GetWindowRect(box.m_hWnd, &boxRect);
    GetWindowRect(hwnd(), &ownerRect);
    WaitForAnimations();
    SaveBoxPicture(box, L"asked-from-a-worker");
    ClickIn(box, BoxButton(box, L"button2nd"));
  });
  int result = 0;
  OnWorker([&] { result = host()->ShowMessageBox(nullptr, L"安装包已下载", L"提示", MB_OKCANCEL | MB_ICONINFORMATION,
                                                 0, nullptr, nullptr, 0); });
  EXPECT_TRUE(driver.Ran());
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(boxThread, GetCurrentThreadId());
  EXPECT_EQ(owner, hwnd()) << "owner 0: the main window";
  // Centred over its owner.
  EXPECT_NEAR((boxRect.left + boxRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
  // One pixel of slack, because halving the sums drops a half: edges 100 and 301 give 200, not
  // 200.5.
  EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
}

TEST_F(MessageBoxTest, BoxWithoutOwnerStandsAlone) {
  OpenInstaller();
  // Starts as the main window, so finding null at the end proves that the step ran and that the
  // box had no owner.
  HWND owner = hwnd();
  BoxDriver driver([&](ZentariMessageBoxDialog& box) {
    owner = GetWindow(box.m_hWnd, GW_OWNER);
    ClickIn(box, BoxButton(box, L"button1st"));
  });
  // The handle value -3 asks for a box with no owner at all, whereas a null owner gives the main
  // window.
  EXPECT_EQ(host()->ShowMessageBox(reinterpret_cast<HWND>(static_cast<INT_PTR>(-3)), L"text", L"caption", MB_OK, 0,
                                   nullptr, nullptr, 0),
            IDOK);
  EXPECT_EQ(owner, nullptr);
}

// The step can't check the answer of a posted box, so the proof is that the driver ran and that
// the first custom text was on the first button.
TEST_F(MessageBoxTest, PostedBoxShowsWhenTheWindowGetsToIt) {
  OpenInstaller();
  const wchar_t* const buttons[] = {L"好", L"不好", nullptr};
  SStringW first;
  BoxDriver driver([&](ZentariMessageBoxDialog& box) {
    first = BoxButton(box, L"button1st")->GetWindowText();
    ClickIn(box, BoxButton(box, L"button1st"));
  });
  // The return value says that the request was accepted and is no button id; the pump on the next
  // line gives the main window the chance to show the box.
  EXPECT_NE(host()->PostMessageBox(nullptr, L"posted", L"caption", kMessageBoxCustomButtons, 0, nullptr, buttons), 0);
  EXPECT_TRUE(kittest::PumpUntil([&] { return driver.Ran(); }, 10000));
  EXPECT_EQ(first, L"好");
}

// Destroys the main window from inside the box's loop. The blocked call must still come back, with
// IDCANCEL, and the quit message must remain for the outer loop instead of being used up by the
// box.
TEST_F(MessageBoxTest, TheMainWindowGoingUnderAnOpenBoxEndsTheBoxAndLeavesOneQuitForTheProgramLoop) {
  OpenInstaller();
  // Copied first, because the handle is still needed after the window is gone.
  const HWND main = hwnd();
  BoxDriver driver([&](ZentariMessageBoxDialog&) { ::DestroyWindow(main); });
  EXPECT_EQ(host()->ShowMessageBox(nullptr, L"text", L"caption", MB_OKCANCEL, 0, nullptr, nullptr, 0), IDCANCEL);
  EXPECT_TRUE(driver.Ran());
  EXPECT_FALSE(IsWindow(main));
  EXPECT_EQ(ZentariMessageBoxDialog::Current(), nullptr);
  MSG quit;
  // Removing the message lets the second peek below show that there was exactly one.
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the program's loop still ends";
  EXPECT_EQ(quit.wParam, 0u);
  EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(MessageBoxTest, WithoutAMainWindowTheSystemBoxStandsIn) {
  // The dialog object serves as host, but OpenInstaller is not called, so there is no main window
  // to show a framework box.
  dlg = std::make_unique<MainDlg>(StartArguments{false, L"C:\\Program Files (x86)\\Tallisko"});
  struct Case {
    const wchar_t* caption;
    bool posted;
  };
  for (const Case& c : {Case{L"fallback-shown", false}, Case{L"fallback-posted", true}}) {
    int result = 0;
    // The system box blocks its caller until it is answered, so the call runs on a worker while
    // this thread looks for the box and answers it.
    std::thread worker([&] {
      const wchar_t* const buttons[] = {L"lost", nullptr};
      result = c.posted ? host()->PostMessageBox(nullptr, L"no window", c.caption, MB_OKCANCEL, 0, nullptr, buttons)
                        : host()->ShowMessageBox(nullptr, L"no window", c.caption, MB_OKCANCEL, 1, L"x", buttons, 2);
    });
    HWND box = WaitForSystemBox(c.caption);
    EXPECT_NE(box, nullptr) << testing::PrintToString(std::wstring(c.caption));
    // The same command the dialog gets from its Cancel button, posted so that this thread does not
    // wait for it.
    if (box) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    // Joined before result is read, and before the locals the worker captured by reference go out
    // of scope.
    worker.join();
    EXPECT_EQ(result, IDCANCEL);
  }
}

}  // namespace
