// The program's resources: the layouts load without a complaint of the kit and place the controls
// where the main window's description puts them; translations, tray menu and icons.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app_fixture.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;

class Resources : public AppKitTest {
 protected:
  // Loads a layout off-screen at a scale and paints it; the kit's complaints land in `log`.
  std::unique_ptr<SHostWnd> Load(const wchar_t* layout, int scale, const wchar_t* png, kittest::LogCapture& log) {
    auto host = std::make_unique<SHostWnd>(layout);
    EXPECT_TRUE(host->LoadLayout());
    if (scale != 100) host->SetScale(scale);
    kittest::Render(*host, png);
    return host;
  }
  static std::wstring Lines(const kittest::LogCapture& log) {
    std::wstring all;
    for (const auto& r : log.records) all += r.text + L"\n";
    return all;
  }
};

TEST_F(Resources, LayoutsLoadAndPaintWithoutComplaintAtBothScales) {
  for (int scale : {100, 150}) {
    kittest::LogCapture log;
    auto main = Load(L"LAYOUT:xml_main_dlg", scale, scale == 100 ? L"app_main_100" : L"app_main_150", log);
    // Every hidden part shown once, so that its skins and texts are painted too.
    for (const wchar_t* name : {L"txt_install_time", L"vantor_progress_control", L"vantor_btn_no_uninstall",
                                L"vantor_btn_uninstall"}) {
      if (SWindow* w = main->FindChildByName(name)) w->SetVisible(TRUE);
    }
    main->SetHostSize(CSize(MulDiv(720, scale, 100), MulDiv(517, scale, 100)));
    kittest::Render(*main, scale == 100 ? L"app_main_all_100" : L"app_main_all_150");
    SHostWnd box;
    box.InitFromXml(SMessageBoxImpl::GetMsgTemplate());
    if (scale != 100) box.SetScale(scale);
    kittest::Render(box, scale == 100 ? L"app_msgbox_100" : L"app_msgbox_150");
    EXPECT_TRUE(log.records.empty()) << "scale " << scale << ":\n" << testing::PrintToString(Lines(log));
  }
}

// Rectangles of the main window's controls at scale 100 (host coordinates), as its description
// gives them; the end-to-end tests click there.
TEST_F(Resources, MainWindowControlsSitWhereTheDescriptionPutsThem) {
  kittest::LogCapture log;
  auto main = Load(L"LAYOUT:xml_main_dlg", 100, nullptr, log);
  main->SetHostSize(CSize(720, 517));
  main->FindChildByName(L"txt_install_time")->SetVisible(TRUE);
  main->FindChildByName(L"txt_install_time")->SetWindowText(L"正在安装中...，预计耗时1到3分钟");
  main->FindChildByName(L"vantor_progress_control")->SetVisible(TRUE);
  main->FindChildByName(L"vantor_btn_no_uninstall")->SetVisible(TRUE);
  main->FindChildByName(L"vantor_btn_uninstall")->SetVisible(TRUE);
  main->GetRoot()->UpdateLayout();
  auto rect = [&](const wchar_t* name) {
    SWindow* w = main->FindChildByName(name);
    EXPECT_NE(w, nullptr) << testing::PrintToString(std::wstring(name));
    return w ? w->GetWindowRect() : CRect();
  };
  struct Case {
    const wchar_t* name;
    int left, top, width, height;  // -1: not fixed by the description
  } cases[] = {
      {L"btn_vantor_deploy", 260, -1, 200, 40},
      {L"img_vantor_user_agreement", 0, 365, 720, 40},
      {L"vantor_check_user_agreement", 33, 376, -1, -1},
      {L"vantor_progress_control", 161, -1, 398, 8},
      {L"vantor_btn_no_uninstall", 184, 285, 164, 40},
      {L"vantor_btn_uninstall", 372, 285, 164, 40},
      {L"btn_custom_installation", 604, 333, 84, 16},
      {L"wnd_install_location", 0, 405, 720, 112},
      {L"txt_install_location", -1, -1, 300, 16},
      {L"btn_select_install_location", 616, 429, 80, 32},
      {L"vantor_btn_close", 682, 15, -1, -1},
  };
  for (const Case& c : cases) {
    CRect rc = rect(c.name);
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
    if (c.left >= 0) EXPECT_EQ(rc.left, c.left);
    if (c.top >= 0) EXPECT_EQ(rc.top, c.top);
    if (c.width >= 0) EXPECT_EQ(rc.Width(), c.width);
    if (c.height >= 0) EXPECT_EQ(rc.Height(), c.height);
  }
  // The four pictures centred one below the other from y 28, 12 apart; the deploy button 43 below.
  SWindow* upper = main->FindChildByName(L"btn_vantor_deploy")->GetParent();
  int bottom = -1, pictures = 0;
  for (int i = 0; i < upper->GetChildrenCount(); ++i) {
    SWindow* w = upper->GetChild(i);
    CRect rc = w->GetWindowRect();
    if (rc.left == 24 && rc.top == 18) continue;  // the product name in the corner
    if (!w->IsClass(L"img") || !w->GetName().IsEmpty()) continue;
    EXPECT_EQ(rc.top, bottom < 0 ? 28 : bottom + 12) << "picture " << pictures;
    EXPECT_NEAR(rc.left + rc.Width() / 2, 360, 1) << "picture " << pictures;
    bottom = rc.bottom;
    ++pictures;
  }
  EXPECT_EQ(pictures, 4);
  EXPECT_EQ(rect(L"btn_vantor_deploy").top, bottom + 43);
  // The status line centred at y 296 and the progress bar 16 below it.
  CRect status = rect(L"txt_install_time");
  EXPECT_EQ(status.top, 296);
  EXPECT_NEAR(status.left + status.Width() / 2, 360, 1);
  EXPECT_EQ(rect(L"vantor_progress_control").top, status.bottom + 16);
  // The labels of the lower panel at 24 and 150, 72 down, and their values 2 to their right.
  for (auto [value, left] : {std::pair{L"txt_package_size", 24}, std::pair{L"txt_disk_space", 150}}) {
    SWindow* label = main->FindChildByName(value)->GetWindow(GSW_PREVSIBLING);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetWindowRect().left, left);
    EXPECT_EQ(label->GetWindowRect().top, 405 + 72);
    EXPECT_EQ(rect(value).left, label->GetWindowRect().right + 2);
  }
}

TEST_F(Resources, TranslationsNameTheirLanguageAndLeaveTheMainWindowsTextsAlone) {
  // Texts of the main layout.
  std::set<std::wstring> texts;
  pugi::xml_document layout;
  ASSERT_TRUE(app()->LoadXmlDocment(layout, L"LAYOUT:xml_main_dlg"));
  for (pugi::xpath_node n : layout.select_nodes("//*[@text]")) texts.insert(XmlW(n.node().attribute("text").value()).str());
  ASSERT_GE(texts.size(), 8u);

  struct Case {
    const wchar_t* resource;
    const wchar_t* name;
  } cases[] = {{L"translator:lang_cn", L"简体中文"}, {L"translator:lang_jp", L"日本语"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.resource)));
    pugi::xml_document doc;
    ASSERT_TRUE(app()->LoadXmlDocment(doc, c.resource));
    SAutoRefPtr<ITranslator> tr;
    ASSERT_TRUE(app()->GetTranslator()->CreateTranslator(&tr));
    ASSERT_TRUE(tr->Load(doc.child("language")));
    EXPECT_EQ(tr->Name(), c.name);
    for (const wchar_t* word : {L"ok", L"cancel", L"retry"}) {
      SStringW out;
      EXPECT_TRUE(tr->tr(word, L"messagebox", out)) << testing::PrintToString(std::wstring(word));
      EXPECT_FALSE(out.IsEmpty());
    }
    int entries = 0;
    for (pugi::xml_node item : doc.child("language").find_child_by_attribute("context", "name", "dlg_main").children("item")) {
      ++entries;
      EXPECT_EQ(texts.count(XmlW(item.attribute("src").value()).str()), 0u) << item.attribute("src").value();
    }
    EXPECT_GT(entries, 0);
  }
}

TEST_F(Resources, TrayMenuEndsWithTheExitItemAndIconsComeInTwoSizes) {
  SMenu menu;
  ASSERT_TRUE(menu.LoadMenu(L"SMENU:menu_tray"));
  const int count = GetMenuItemCount(menu.m_hMenu);
  ASSERT_GT(count, 0);
  EXPECT_EQ(GetMenuItemID(menu.m_hMenu, count - 1), 6u);
  wchar_t text[32] = {};
  GetMenuStringW(menu.m_hMenu, count - 1, text, 32, MF_BYPOSITION);
  EXPECT_STREQ(text, L"退出");

  for (int size : {16, 32}) {
    HICON icon = app()->LoadIcon(SStringW(L"ICON_LOGO:") + std::to_wstring(size).c_str());
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectW(info.hbmColor, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, size);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

}  // namespace
