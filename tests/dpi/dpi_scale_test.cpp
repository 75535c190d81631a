// The dialogs' scale: snapping, "dialConfig.ini" beside the program (read at each use), and the
// system's scale of this Wine prefix at 96, 120 and 144 dpi (LogPixels, seen by a new process).
#include <gtest/gtest.h>

#include "controls/dpi/dpi_handler2.h"
#include "controls/dpi/dpi_scale.h"
#include "dpi_fixture.h"

namespace {

using namespace SOUI;

// Below 100 gives 85, 100 to 129 gives 100, and 130 or more gives 130; the pairs 99/100 and
// 129/130 sit on the edges. Negative and very large input ends at the outer steps.
TEST(DialogScale, IsSnappedToThreeSteps) {
  const int cases[][2] = {{-5, 85}, {0, 85}, {50, 85}, {99, 85}, {100, 100}, {115, 100},
                          {125, 100}, {129, 100}, {130, 130}, {150, 130}, {175, 130}, {400, 130}};
  for (const auto& c : cases) EXPECT_EQ(NormalizeDialogScale(c[0]), c[1]) << c[0];
  // int stands in for a dialog class: the static functions can be called without a window.
  EXPECT_EQ(SDpiHandler2<int>::NormalizeScale(115), 100);
}

TEST(DialogScale, ComesFromTheConfigurationBesideTheProgramAtEachUse) {
  // A file left by an earlier run would hide the default.
  DeleteFileW(DialConfig::Path().c_str());
  EXPECT_EQ(ConfiguredDialogScale(nullptr), 100) << "no file";
  struct Case {
    const wchar_t* type;
    const wchar_t* scale;
    int expected;
  };
  const Case cases[] = {
      {L"1", L"50", 85},   {L"1", L"115", 100}, {L"1", L"175", 130}, {L"1", L"0", 85}, {L"1", L"-20", 85},
      {L"", L"130", 130},  // scaletype defaults to a fixed scale
      {L"1", L"", 100},    // scale defaults to 100
      {L"3", L"175", 100}, {L"0", L"50", 100},
      {L"2", L"175", 100},  // the system's: 96 dpi in this prefix
  };
  for (const Case& c : cases) {
    // Lives for one row, so each row is read from a new file and the check after the loop finds
    // none.
    DialConfig config(c.type, c.scale);
    EXPECT_EQ(ConfiguredDialogScale(nullptr), c.expected) << "scaletype " << c.type << " scale " << c.scale;
    EXPECT_EQ(SDpiHandler2<int>::GetScale(nullptr), c.expected);
  }
  EXPECT_EQ(ConfiguredDialogScale(nullptr), 100) << "the file is gone again";
}

TEST(DialogScale, SystemScaleFollowsTheDpiOfTheMachine) {
  DialConfig config(L"2", L"");
  struct Case {
    DWORD dpi;
    const char* expected;  // system scale, dialog scale
  };
  // 96 dpi is 100%, so 144 is 150% and the dialog snaps to 130; at 120 the system says 125 but the
  // dialog stays at 100.
  for (const Case& c : {Case{96, "100 100"}, Case{120, "125 100"}, Case{144, "150 130"}, Case{192, "200 130"}}) {
    LogPixels pixels(c.dpi);
    EXPECT_EQ(RunProbe(), c.expected) << c.dpi << " dpi";
  }
}

TEST(DialogScale, VersionsCompareMajorMinorThenBuild) {
  const SystemVersion v{10, 0, 14955, 1};
  EXPECT_TRUE(IsVersionAtLeast(v, 10, 0, 14955));
  // A higher major version decides at once, so the larger minor and build numbers asked for do not
  // count.
  EXPECT_TRUE(IsVersionAtLeast(v, 6, 3, 99999));
  EXPECT_FALSE(IsVersionAtLeast(v, 10, 0, 14956));
  EXPECT_FALSE(IsVersionAtLeast(v, 10, 1, 0));
  SystemVersion read;
  ASSERT_TRUE(ReadSystemVersion(&read));
  EXPECT_GE(read.major, 5);
  const RECT centred = CenteredRect(RECT{100, 100, 500, 400}, SIZE{520, 390});
  EXPECT_EQ(centred.left, 40);
  EXPECT_EQ(centred.top, 55);
  EXPECT_EQ(centred.right, 560);
  EXPECT_EQ(centred.bottom, 445);
  // A null window has no monitor to look up and must be answered with false.
  EXPECT_FALSE(LookUpWindowMonitor(nullptr));
  const SIZE monitor = MonitorSizeOfWindow(GetDesktopWindow());
  EXPECT_GT(monitor.cx, 0);
  EXPECT_GT(monitor.cy, 0);
}

}  // namespace
