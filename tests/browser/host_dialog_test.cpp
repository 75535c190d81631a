// The framework's modal dialog with real windows: the stack of modal runs as the host sees it, and
// the ending rules.
#include <gtest/gtest.h>

#include "browser_test_host.h"
#include "kit_fixture.h"

namespace {

// The host is a member and the dialogs are locals of each test, so no dialog outlives the host it
// reports to.
class HostDialog : public kittest::KitTest {
 protected:
  BrowserTestHost host;
};

TEST_F(HostDialog, NestedRunsHandTheHostTheInnermostDialogAndUnwindToNone) {
  ProbeHostDialog outer, inner;
  // Kept in variables because Next() and the host's answer change again once a run ends.
  SZTHostDialog *activeInInner = nullptr, *nextOfInner = nullptr, *activeAfterInner = nullptr;
  inner.onShown = [&](ProbeHostDialog& d) {
    activeInInner = host.GetActiveDialog();
    nextOfInner = d.Next();
    d.EndDialog(IDOK);
  };
  outer.onShown = [&](ProbeHostDialog& d) {
    // The inner run blocks here inside the outer one's handler, so the next lines see the stack
    // after one unwinding.
    EXPECT_EQ(inner.DoModal(d.m_hWnd), IDOK);
    activeAfterInner = host.GetActiveDialog();
    EXPECT_EQ(SZTHostDialog::StackTop(), &outer);
    EXPECT_TRUE(::IsWindowEnabled(d.m_hWnd)) << "the inner run gives its owner back";
    d.SendMessage(WM_CLOSE);
  };
  EXPECT_EQ(outer.DoModal(), IDCANCEL);

  EXPECT_EQ(activeInInner, &inner);
  EXPECT_EQ(nextOfInner, &outer);
  EXPECT_EQ(activeAfterInner, &outer);
  // One report at each start and each end: outer starts, inner starts, inner's end names outer
  // again, outer's end names none.
  EXPECT_EQ(host.activeDialogs, (std::vector<SZTHostDialog*>{&outer, &inner, &outer, nullptr}));
  EXPECT_EQ(SZTHostDialog::StackTop(), nullptr);
  EXPECT_EQ(inner.Next(), nullptr);
  EXPECT_EQ(outer.Next(), nullptr);
}

TEST_F(HostDialog, EndingHidesKeepsTheFirstResultAndWakesTheThreadOnce) {
  ProbeHostDialog dlg;
  bool visibleBefore = false, hiddenByEnd = false, visibleAfterSecond = false;
  // The second count starts at -1 and not 0, so a callback that never ran fails the check for 0
  // below.
  int wakeUpsFirst = 0, wakeUpsSecond = -1;
  dlg.onShown = [&](ProbeHostDialog& d) {
    // Takes away the wake-ups of the start, so that the counts below belong to EndDialog.
    DrainThreadWakeUps();
    visibleBefore = d.IsWindowVisible() != FALSE;
    d.EndDialog(5);
    hiddenByEnd = !d.IsWindowVisible();
    wakeUpsFirst = DrainThreadWakeUps();
    d.ShowWindow(SW_SHOWNA);  // so that a second hide would show
    d.EndDialog(6);
    visibleAfterSecond = d.IsWindowVisible() != FALSE;
    wakeUpsSecond = DrainThreadWakeUps();
  };
  EXPECT_EQ(dlg.DoModal(), 5);
  EXPECT_TRUE(visibleBefore);
  EXPECT_TRUE(hiddenByEnd);
  EXPECT_GE(wakeUpsFirst, 1) << "the thread's wait is woken";
  EXPECT_TRUE(visibleAfterSecond) << "a second end neither hides";
  EXPECT_EQ(wakeUpsSecond, 0) << "nor posts";
  EXPECT_FALSE(dlg.IsWindow());
}

TEST_F(HostDialog, EndingOutsideARunDoesNothing) {
  ProbeHostDialog dlg;
  dlg.EndDialog(7);  // no window yet
  ASSERT_NE(dlg.Create(nullptr, 0, 0, 0, 0), nullptr);
  dlg.ShowWindow(SW_SHOWNA);
  DrainThreadWakeUps();
  dlg.EndDialog(8);  // a window, but no modal run
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_EQ(DrainThreadWakeUps(), 0);
  EXPECT_TRUE(host.activeDialogs.empty());

  // Had 7 or 8 been stored, this run would return it without showing, as a second run of an ended
  // dialog does.
  dlg.onShown = [](ProbeHostDialog& d) { d.EndDialog(3); };
  EXPECT_EQ(dlg.DoModal(), 3) << "the earlier calls stored nothing";
}

TEST_F(HostDialog, EndingDuringInitEndsTheRunWithoutEnteringItsLoop) {
  ProbeHostDialog dlg;
  // The end comes before the message loop, so DoModal has to notice it without the help of a
  // message.
  dlg.onInit = [](ProbeHostDialog& d) { d.EndDialog(9); };
  EXPECT_EQ(dlg.DoModal(), 9);
  EXPECT_EQ(dlg.inits, 1);
  EXPECT_EQ(dlg.shown, 0) << "no message of the run was handled";
  EXPECT_FALSE(dlg.IsWindow());
  // The host still hears of the start and the end, though the loop was skipped.
  EXPECT_EQ(host.activeDialogs, (std::vector<SZTHostDialog*>{&dlg, nullptr}));
}

TEST_F(HostDialog, ASecondRunOfAnEndedDialogReturnsTheEarlierResultWithoutRunning) {
  ProbeHostDialog dlg;
  dlg.onShown = [](ProbeHostDialog& d) { d.EndDialog(4); };
  EXPECT_EQ(dlg.DoModal(), 4);
  EXPECT_EQ(dlg.DoModal(), 4);
  EXPECT_EQ(dlg.inits, 2) << "the window is made again";
  // onShown would end with 4 again, so the result alone would not prove that the loop was skipped;
  // the count does.
  EXPECT_EQ(dlg.shown, 1) << "but its loop does not run";
  EXPECT_FALSE(dlg.IsWindow());
}

TEST_F(HostDialog, ARunThatCannotStartLeavesNoActiveDialogBehind) {
  ProbeHostDialog missing(L"LAYOUT:no_such_layout");
  // A way out in case the run starts after all; otherwise the test would hang in its loop.
  missing.onShown = [](ProbeHostDialog& d) { d.EndDialog(IDCANCEL); };
  missing.DoModal();
  EXPECT_EQ(SZTHostDialog::StackTop(), nullptr);
  EXPECT_EQ(host.active, nullptr);
  EXPECT_EQ(missing.Next(), nullptr);
}

TEST_F(HostDialog, AnswersTheClassTestForItselfAndItsBases) {
  ProbeHostDialog dlg;
  for (const wchar_t* name : {L"SZTHostDialog", L"SHostDialog", L"SHostWnd", L"SNativeWnd", L"IObject"}) {
    EXPECT_TRUE(dlg.IsClass(name)) << name;
  }
  EXPECT_FALSE(dlg.IsClass(L"SWindow"));
  // The probe class adds no name of its own, so the answer is its base's.
  EXPECT_STREQ(dlg.GetObjectClass(), L"SZTHostDialog");
}

}  // namespace
