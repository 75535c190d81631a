// The named-id table: sorted as the kit is told it is, one id per control, and naming the controls
// the layouts really have.
#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>

#include "app/named_ids.h"
#include "app_fixture.h"

namespace {

using namespace SOUI;

TEST(NamedIds, AreSortedByNameWithOneIdEachFromTheBaseOn) {
  std::set<int> ids;
  for (int i = 0; i < kNamedIdCount; ++i) {
    if (i > 0) EXPECT_LT(wcscmp(kNamedIds[i - 1].name, kNamedIds[i].name), 0) << "before " << i;
    ids.insert(kNamedIds[i].id);
  }
  ASSERT_EQ(ids.size(), static_cast<size_t>(kNamedIdCount));
  EXPECT_EQ(*ids.begin(), kNamedIdBase);
  EXPECT_EQ(*ids.rbegin(), kNamedIdBase + kNamedIdCount - 1);
}

// Every name of the table is a control of the main window or of the message box, and the controls
// carry the table's ids.
TEST_F(AppKitTest, NamedIdsNameTheControlsOfTheTwoLayouts) {
  SHostWnd main(L"LAYOUT:xml_main_dlg");
  ASSERT_TRUE(main.LoadLayout());
  SHostWnd box;
  ASSERT_TRUE(box.InitFromXml(SMessageBoxImpl::GetMsgTemplate()));
  for (const SNamedID& named : kNamedIds) {
    SWindow* w = main.FindChildByName(named.name);
    if (!w) w = box.FindChildByName(named.name);
    ASSERT_NE(w, nullptr) << testing::PrintToString(std::wstring(named.name));
    EXPECT_EQ(w->GetID(), named.id) << testing::PrintToString(std::wstring(named.name));
  }
}

}  // namespace
