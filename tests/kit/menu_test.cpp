// Popup menus from menu documents.
#include "kit_fixture.h"

namespace {

using namespace SOUI;

// Feeds small XML menu documents to SMenu::LoadMenu and reads the result back through m_hMenu with
// plain Win32 calls, by position because a separator has no useful id. The second test covers
// refused input, where loading returns false, the handle stays null and the log gets one line with
// the reason.
class KitMenu : public kittest::KitTest {};

// GetMenuStringW copies at most 63 characters and a terminator; the zeroed buffer gives an empty
// string if the call fails.
std::wstring ItemText(HMENU menu, int pos) {
  wchar_t text[64] = {};
  GetMenuStringW(menu, pos, text, 64, MF_BYPOSITION);
  return text;
}

TEST_F(KitMenu, MenusHoldItemsSeparatorsAndSubmenusInOrder) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(R"(<menu>
      <item id="1" text="显示" disable="1"/>
      <sep/>
      <item text="更多"><item id="2" text="关于" check="1"/><item id="3">帮助</item></item>
      <item id="6">退出</item>
    </menu>)"));
  SMenu menu;
  ASSERT_TRUE(menu.LoadMenu(doc.child("menu")));
  HMENU h = menu.m_hMenu;
  ASSERT_EQ(GetMenuItemCount(h), 4);
  EXPECT_EQ(GetMenuItemID(h, 0), 1u);
  EXPECT_TRUE(GetMenuState(h, 0, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(h, 1, MF_BYPOSITION) & MF_SEPARATOR);
  HMENU sub = GetSubMenu(h, 2);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(ItemText(h, 2), L"更多");
  EXPECT_EQ(GetMenuItemCount(sub), 2);
  EXPECT_TRUE(GetMenuState(sub, 0, MF_BYPOSITION) & MF_CHECKED);
  // This caption comes from the element's content, while its neighbour takes it from the text
  // attribute.
  EXPECT_EQ(ItemText(sub, 1), L"帮助");
  EXPECT_EQ(GetMenuItemID(h, 3), 6u);
  EXPECT_EQ(ItemText(h, 3), L"退出");
}

TEST_F(KitMenu, MalformedMenusAndMissingResourcesLoadNothing) {
  struct Case {
    const char* xml;
    const wchar_t* logged;
  } cases[] = {
      {"<menu><item text=\"x\"/></menu>", L"no valid id"},
      {"<menu><item id=\"70000\" text=\"x\"/></menu>", L"no valid id"},
      {"<menu><button id=\"1\"/></menu>", L"<button> is unknown"},
  };
  for (const Case& c : cases) {
    // A new capture per case keeps lines of earlier cases out of the count.
    kittest::LogCapture log;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml));
    SMenu menu;
    EXPECT_FALSE(menu.LoadMenu(doc.child("menu"))) << c.xml;
    EXPECT_EQ(menu.m_hMenu, nullptr);
    EXPECT_EQ(log.Count(c.logged), 1) << c.xml;
  }
  kittest::LogCapture log;
  SMenu missing;
  EXPECT_FALSE(missing.LoadMenu(L"SMENU:no_such_menu"));
  EXPECT_EQ(log.Count(L"SMENU:no_such_menu"), 1);
}

}  // namespace
