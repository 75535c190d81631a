// Scaling a host off-screen: sizes follow the size at scale 100 however often the scale changes;
// building children reports whether any were made.
#include <cmath>

#include "kit_fixture.h"

namespace {

using namespace SOUI;

class KitScale : public kittest::KitTest {};

TEST_F(KitScale, ScalingThereAndBackGivesTheSizeAtEachScaleWithoutDrift) {
  auto host = kittest::HostFromXml(R"(<SOUI width="720" height="517"><root/></SOUI>)");
  const int scales[] = {85, 130, 100, 150, 125, 85, 100};
  for (int s : scales) {
    host->SetScale(s);
    SCOPED_TRACE(s);
    EXPECT_EQ(host->GetHostSize().cx, static_cast<int>(std::lround(720 * s / 100.0)));
    EXPECT_EQ(host->GetHostSize().cy, static_cast<int>(std::lround(517 * s / 100.0)));
  }
  // A target rectangle gives the size; later scales follow from it.
  RECT target{0, 0, 300, 200};
  host->SetScale(150, &target);
  EXPECT_EQ(host->GetHostSize(), CSize(300, 200));
  host->SetScale(75);
  EXPECT_EQ(host->GetHostSize(), CSize(150, 100));
}

TEST_F(KitScale, CreatingChildrenSaysWhetherAnyWereMade) {
  kittest::LogCapture log;
  struct Case {
    const char* xml;
    BOOL made;
    int children;
  };
  const Case cases[] = {
      {"<n><window/><text/></n>", TRUE, 2},
      {"<n><nosuchclass/><text/></n>", TRUE, 1},
      {"<n><nosuchclass/></n>", FALSE, 0},
      {"<n><!-- nothing --></n>", FALSE, 0},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml));
    SAutoRefPtr<SWindow> parent;
    parent.Attach(new SWindow);
    EXPECT_EQ(parent->CreateChildren(doc.child("n")), c.made) << c.xml;
    EXPECT_EQ(parent->GetChildrenCount(), c.children) << c.xml;
  }
}

}  // namespace
