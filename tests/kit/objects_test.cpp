// Object factories, creation from layouts, UI defaults, lookups, translation, events and bad input.
#include "custom_controls.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;

using KitObjects = kittest::KitTest;

// Drives the application object: it creates objects through the factories, builds hosts from
// inline XML or named layouts, and checks what ends up in the window tree and in the log. The test
// for faulty UI defaults builds its own application, because log capture has to start before the
// defaults load. Translators are loaded, then installed, and existing windows take up another
// language on WM_LANGUAGE_CHANGED. Commands are followed from a window's subscribers to the host's
// event map, which a subscriber can shut out by clearing bubbleUp.
TEST_F(KitObjects, FactoriesRegisterOnceByNameAndType) {
  SObjectFactoryMgr& mgr = kit->app->GetObjectFactoryMgr();
  EXPECT_TRUE(mgr.TplRegisterFactory<kittest::SRoundTest>());
  EXPECT_FALSE(mgr.TplRegisterFactory<kittest::SRoundTest>()) << "the first registration stays";
  // Passing true replaces the existing registration, so the call that was refused above now
  // succeeds.
  EXPECT_TRUE(mgr.TplRegisterFactory<kittest::SRoundTest>(true));
  EXPECT_EQ(mgr.BaseClassOf({L"roundtest", Window}), L"window");
  EXPECT_EQ(mgr.BaseClassOf({L"imgbtn", Window}), L"button");

  SAutoRefPtr<SWindow> w;
  // Attach takes over the reference that the create call hands out; a plain assignment would add a
  // second one and leak the object.
  w.Attach(kit->app->CreateWindowByName(L"roundtest"));
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->GetObjectClass(), L"roundtest");
  EXPECT_EQ(w->GetObjectType(), Window);
  EXPECT_TRUE(mgr.UnregisterFactory({L"roundtest", Window}));
  // Once the factory is gone the name gives null; there is no fallback to the base class window.
  EXPECT_EQ(kit->app->CreateWindowByName(L"roundtest"), nullptr);

  // One XML name can be a window class and a skin class at once.
  SAutoRefPtr<SWindow> button;
  button.Attach(kit->app->CreateWindowByName(L"button"));
  SAutoRefPtr<ISkinObj> skin;
  skin.Attach(kit->app->CreateSkinByName(L"button"));
  ASSERT_NE(button, nullptr);
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->GetObjectType(), Skin);

  SAutoRefPtr<SWindow> img;
  img.Attach(kit->app->CreateWindowByName(L"imgbtn"));
  // IsClass matches the object's own class and its bases up to IObject. Names are compared with
  // case, so "Button" does not match "button".
  for (const wchar_t* yes : {L"imgbtn", L"button", L"window", L"IWindow", L"IObject"}) EXPECT_TRUE(img->IsClass(yes)) << yes;
  for (const wchar_t* no : {L"check", L"img", L"Button", L""}) EXPECT_FALSE(img->IsClass(no)) << no;

  SAutoRefPtr<IAnimation> ani;
  ani.Attach(kit->app->CreateAnimationByName(L"alpha"));
  EXPECT_NE(ani, nullptr);
  EXPECT_EQ(kit->app->CreateAnimationByName(L"rotate"), nullptr);
}

TEST_F(KitObjects, BadLayoutsLogOneLineEachAndShowWhatTheyCan) {
  // The capture has to exist before the host is built, since the problems are logged while the XML
  // is loaded.
  kittest::LogCapture log;
  auto host = kittest::HostFromXml(R"(<SOUI width="100" height="50"><root>
      <nosuchwindow name="x"><window name="inside"/></nosuchwindow>
      <window name="a" skin="no_such_skin" pos="0,0,@10,@10"/>
      <window name="b" class="no_such_class"/>
      <window name="c" colorBkgnd="#12"/>
      <window name="d" pos="1,2,@3,@4"/>
    </root></SOUI>)");
  EXPECT_EQ(log.Count(L"nosuchwindow"), 1);
  EXPECT_EQ(log.Count(L"no_such_skin"), 1);
  EXPECT_EQ(log.Count(L"no_such_class"), 1);
  EXPECT_EQ(log.Count(L"colorBkgnd"), 1);
  // Four faults give four lines in total, so nothing is reported twice and the skipped child
  // "inside" adds no line of its own.
  EXPECT_EQ(log.records.size(), 4u);
  EXPECT_EQ(host->FindChildByName(L"inside"), nullptr) << "children of an unknown class are skipped with it";
  ASSERT_NE(host->FindChildByName(L"d"), nullptr);
  // "@" marks a size instead of an edge: left 1 and width 3 give right 4, top 2 and height 4 give
  // bottom 6.
  EXPECT_EQ(host->FindChildByName(L"d")->GetWindowRect(), CRect(1, 2, 4, 6));
  // Windows whose skin, class or colour could not be resolved must still be drawable.
  EXPECT_NE(kittest::Render(*host), nullptr);
  for (const auto& r : log.records) {
    EXPECT_EQ(r.tag, L"soui4");
    EXPECT_FALSE(r.function.empty());
    EXPECT_GT(r.line, 0);
  }

  // Missing and malformed resources.
  log.records.clear();
  pugi::xml_document doc;
  EXPECT_FALSE(kit->app->LoadXmlDocment(doc, L"LAYOUT:no_such_layout"));
  EXPECT_FALSE(kit->app->LoadXmlDocment(doc, L"LAYOUT:broken"));
  EXPECT_FALSE(kit->app->LoadXmlDocment(doc, L"no colon"));
  SHostWnd missing(L"LAYOUT:no_such_layout");
  EXPECT_FALSE(missing.LoadLayout());
  // One line comes from LoadXmlDocment and one from LoadLayout, which both ask for the same absent
  // layout.
  EXPECT_EQ(log.Count(L"no_such_layout"), 2);
  EXPECT_EQ(log.Count(L"broken"), 1);
  // Two lines for the absent layout, one for the broken one and one for the name without a colon
  // make four. The total is taken before the image and icon lookups, so it says nothing about
  // their logging.
  EXPECT_EQ(log.records.size(), 4u);
  EXPECT_EQ(kit->app->LoadImage(L"IMG:no_such_image"), nullptr);
  EXPECT_EQ(kit->app->LoadIcon(L"NO_SUCH_ICON:16"), nullptr);
  HICON icon = kit->app->LoadIcon(L"ICON_LOGO:16");
  EXPECT_NE(icon, nullptr);
  // The icon handle belongs to the caller and has to be destroyed here.
  if (icon) DestroyIcon(icon);
}

TEST_F(KitObjects, UiDefaultsGiveUnitFontNamesStylesAndClassDefaults) {
  EXPECT_EQ(SLayoutSize::DefaultUnit(), SLayoutSize::dp);
  EXPECT_EQ(kit->app->GetDefaultFont().face, L"微软雅黑");
  EXPECT_EQ(kit->app->GetDefaultFont().size, 14);
  EXPECT_EQ(GETSTRING(L"@string/title"), L"Tallisko");
  EXPECT_EQ(GETSTRING(L"@string/hello"), L"你好");
  // An unknown string reference comes back as written, so the faulty name shows up in the
  // interface instead of an empty text.
  EXPECT_EQ(GETSTRING(L"@string/nope"), L"@string/nope");
  EXPECT_EQ(GETSTRING(L"plain"), L"plain");

  auto host = kittest::HostFromXml(R"(<SOUI width="100" height="50"><root>
      <text name="styled" class="cls_white" text="@string/ver"/>
      <text name="own" class="cls_white" colorText="#010203"/>
      <text name="defaulted"/>
      <window name="plain"/></root></SOUI>)");
  SWindow* styled = host->FindChildByName(L"styled");
  EXPECT_EQ(styled->GetWindowText(), L"1.0");
  EXPECT_EQ(styled->GetStyle().GetTextColor(0), RGBA(255, 255, 255, 255));
  EXPECT_EQ(styled->GetStyle().m_strCursor, L"hand");
  ASSERT_NE(styled->GetStyle().GetTextFont(0, 100), nullptr);
  EXPECT_EQ(styled->GetStyle().GetTextFont(0, 100)->Desc().size, 12) << "adding:-2 on the default 14";
  // The adjusted size is what gets scaled: 14 - 2 = 12 at 100 percent, and 12 * 1.5 = 18 at 150
  // percent.
  EXPECT_EQ(styled->GetStyle().GetTextFont(0, 150)->Desc().size, 18);
  EXPECT_EQ(host->FindChildByName(L"own")->GetStyle().GetTextColor(0), RGBA(1, 2, 3, 255)) << "own attributes win";
  EXPECT_EQ(host->FindChildByName(L"defaulted")->GetStyle().GetTextColor(0), RGBA(0x11, 0x22, 0x33, 255));
  EXPECT_EQ(host->FindChildByName(L"plain")->GetStyle().GetTextColor(0), RGBA(0, 0, 0, 255)) << "defaults are per class";

  // A style class set in code applies at once.
  SWindow* plain = host->FindChildByName(L"plain");
  EXPECT_EQ(plain->SetAttribute(L"class", L"cls_green", FALSE), S_OK);
  // Pointers are compared, so the window must hold the pool's own skin object for scale 100 and
  // not a copy.
  EXPECT_EQ(plain->GetSkin(), GETSKIN(L"skin_color", 100));
}

TEST(KitUiDefaults, ProblemsInTheUiDefaultsAreLoggedAndSkipped) {
  // Declared before the application because the UI defaults are read, and their problems logged,
  // while KitApp is constructed.
  kittest::LogCapture log;
  kittest::KitApp kit(L"uidef:xml_bad");
  EXPECT_EQ(log.Count(L"furlong"), 1);
  EXPECT_EQ(log.Count(L"nosuchclass"), 1);
  EXPECT_EQ(log.Count(L"no_such_image"), 1);
  EXPECT_EQ(log.records.size(), 3u);
  // The unknown unit is dropped and the unit is px, unlike the dp that the fixture's own defaults
  // give.
  EXPECT_EQ(SLayoutSize::DefaultUnit(), SLayoutSize::px);
  EXPECT_NE(kit.app->GetSkinPool().GetSkin(L"skin_missing_image", 100), nullptr) << "the skin exists, without a picture";
  EXPECT_EQ(kit.app->GetSkinPool().GetSkin(L"skin_unknown_class", 100), nullptr);
}

TEST_F(KitObjects, LookupsByNameIdAndClass) {
  static const SNamedID ids[] = {{L"btn_close", 65536}, {L"txt_title", 65537}, {L"prg", 65538}};
  // The names are registered before the layout loads, so that its windows get these ids. The count
  // has to match the array.
  kit->app->InitXmlNamedID(ids, 3, TRUE);
  SHostWnd host(L"LAYOUT:test_main");
  ASSERT_TRUE(host.LoadLayout());
  EXPECT_EQ(host.FindChildByName(L"btn_close")->GetID(), 65536);
  EXPECT_EQ(host.FindChildByID(65538), host.FindChildByName(L"prg"));
  // btn_close sits two levels below the host, so a search depth of 1 misses it and a depth of 2
  // finds it.
  EXPECT_EQ(host.FindChildByName(L"btn_close", 1), nullptr) << "only one level deep";
  EXPECT_NE(host.FindChildByName(L"btn_close", 2), nullptr);

  kittest::LogCapture log;
  EXPECT_NE(host.FindChildByName2<SProgress>(L"prg"), nullptr);
  EXPECT_NE(host.FindChildByName2<SWindow>(L"prg"), nullptr);
  EXPECT_EQ(host.FindChildByName2<SProgress>(L"btn_go"), nullptr);
  EXPECT_EQ(host.FindChildByName2<SButton>(L"missing"), nullptr);
  // The two failed lookups, one of the wrong class and one of an absent name, log a warning each.
  // Asking for the base class SWindow succeeds and logs nothing. The -1 in the text is the depth
  // used when the caller gives none.
  ASSERT_EQ(log.records.size(), 2u);
  EXPECT_EQ(log.records[0].text,
            L"FindChildByName2 Failed, no window of class progress with name of btn_go was found within -1 levels");
  EXPECT_EQ(log.records[0].level, SLOG_WARN);
}

TEST_F(KitObjects, TranslationsByContextAndLanguage) {
  pugi::xml_document cn, jp;
  ASSERT_TRUE(kit->app->LoadXmlDocment(cn, L"translator:lang_cn"));
  ASSERT_TRUE(kit->app->LoadXmlDocment(jp, L"translator:lang_jp"));
  SAutoRefPtr<ITranslator> tcn, tjp;
  ASSERT_TRUE(kit->translator->CreateTranslator(&tcn));
  // Load wants the language element itself and refuses the context element.
  EXPECT_FALSE(tcn->Load(cn.child("context")));
  ASSERT_TRUE(tcn->Load(cn.child("language")));
  wchar_t name[64];
  tcn->GetName(name);
  EXPECT_STREQ(name, L"简体中文");
  // Lookups need both the text and its context to match; if either fails, tr returns the text it
  // was given.
  kit->translator->InstallTranslator(tcn);
  EXPECT_EQ(kit->translator->tr(L"ok", L"messagebox"), L"确定");
  EXPECT_EQ(kit->translator->tr(L"ok", L"test_ctx"), L"ok") << "other context";
  EXPECT_EQ(kit->translator->tr(L"yes", L"messagebox"), L"yes") << "no entry: as written";

  SHostWnd host(L"LAYOUT:test_main");  // translation context "test_ctx"
  ASSERT_TRUE(host.LoadLayout());
  SWindow* hello = host.FindChildByName(L"txt_hello");
  EXPECT_EQ(hello->GetWindowText(), L"你好");
  // TRUE asks for the text as the layout wrote it, before translation. The window has to keep that
  // source text to be able to translate it again later.
  EXPECT_EQ(hello->GetWindowText(TRUE), L"hello");
  EXPECT_EQ(hello->tr(L"hello"), L"你好");
  SWindow* go = host.FindChildByName(L"btn_go");
  go->SetWindowText(L"hello");
  EXPECT_EQ(go->GetWindowText(), L"hello") << "texts set in code are shown as given";

  ASSERT_TRUE(kit->translator->CreateTranslator(&tjp));
  ASSERT_TRUE(tjp->Load(jp.child("language")));
  kit->translator->SetLanguage(tjp->Name());
  kit->translator->InstallTranslator(tjp);
  // Windows that already exist are told of the new language by this message. hello translates its
  // source text afresh, while go keeps the text that code gave it.
  host.GetRoot()->SDispatchMessage(WM_LANGUAGE_CHANGED);
  EXPECT_EQ(hello->GetWindowText(), L"こんにちは");
  EXPECT_EQ(go->GetWindowText(), L"hello");
  // The Chinese translator is still installed beside the Japanese one, so naming its language is
  // enough to switch back.
  kit->translator->SetLanguage(L"简体中文");
  host.GetRoot()->SDispatchMessage(WM_LANGUAGE_CHANGED);
  EXPECT_EQ(hello->GetWindowText(), L"你好");

  // A long language name is cut to 63 characters.
  pugi::xml_document longName;
  std::string xml = "<language name=\"" + std::string(100, 'x') + "\"/>";
  longName.load_string(xml.c_str());
  SAutoRefPtr<ITranslator> tl;
  kit->translator->CreateTranslator(&tl);
  ASSERT_TRUE(tl->Load(longName.child("language")));
  tl->GetName(name);
  // The name of 100 characters is cut to 63, which leaves the last of the buffer's 64 elements for
  // the terminator.
  EXPECT_EQ(wcslen(name), 63u);
}

// A host whose event map routes commands the way an application's main window does.
class EventHost : public SHostWnd {
 public:
  // Handlers that ran, in order; OnAny adds the name of the window that sent the event.
  std::vector<std::wstring> calls;

 protected:
  void OnStop() { calls.push_back(L"stop"); }
  void OnPass() {
    calls.push_back(L"pass");
    GetCurrentEvent()->bubbleUp = true;  // lets the event go on to the next entries
  }
  // Returning FALSE lets the map go on to the chained SHostWnd map; TRUE would end the handling
  // here.
  BOOL OnAny(EventArgs* e) {
    calls.push_back(L"fallthrough:" + std::wstring(e->nameFrom.c_str()));
    return FALSE;
  }

  // Entries are tried from top to bottom. OnAny stands after the command entries, so it sees the
  // commands that those entries did not consume. OnStop serves both the name "stop" and the id 77.
  EVENT_MAP_BEGIN()
    EVENT_NAME_COMMAND(L"stop", OnStop)
    EVENT_NAME_COMMAND(L"pass", OnPass)
    EVENT_ID_COMMAND(77, OnStop)
    if (OnAny(pEvt)) return TRUE;
    CHAIN_EVENT_MAP(SHostWnd)
  EVENT_MAP_END()
};

TEST_F(KitObjects, CommandsReachSubscribersThenBubbleToTheHost) {
  EventHost host;
  pugi::xml_document doc;
  doc.load_string(R"(<SOUI width="100" height="50"><root>
      <window name="stop"/><window name="pass"/><window name="other" id="77"/><window name="quiet"/></root></SOUI>)");
  host.InitFromXml(doc.child("SOUI"));
  std::vector<std::wstring> order;
  SWindow* stop = host.FindChildByName(L"stop");
  // Returning TRUE does not keep the event from the host: the "stop" entry still runs afterwards.
  // Clearing bubbleUp is what does that, as the quiet window shows below.
  stop->SubscribeEvent(EventCmd::EventID, [&](EventArgs* e) {
    order.push_back(L"subscriber");
    EXPECT_EQ(e->sender, stop);
    EXPECT_EQ(e->GetID(), 10000);
    return TRUE;
  });
  EXPECT_TRUE(stop->FireCommand());
  EXPECT_EQ(order, std::vector<std::wstring>({L"subscriber"}));
  EXPECT_EQ(host.calls, std::vector<std::wstring>({L"stop"}));

  host.calls.clear();
  host.FindChildByName(L"pass")->FireCommand();
  // The "pass" entry matches, but its handler sets bubbleUp again, so the event also reaches
  // OnAny.
  EXPECT_EQ(host.calls, std::vector<std::wstring>({L"pass", L"fallthrough:pass"}));
  host.calls.clear();
  host.FindChildByName(L"other")->FireCommand();
  // No entry has the name "other"; the window is matched by its id 77.
  EXPECT_EQ(host.calls, std::vector<std::wstring>({L"stop"}));

  // A subscriber that stops the bubbling keeps the event from the host; a muted window fires nothing.
  host.calls.clear();
  SWindow* quiet = host.FindChildByName(L"quiet");
  int cookie = quiet->SubscribeEvent(EventCmd::EventID, [](EventArgs* e) { e->bubbleUp = false; return TRUE; });
  quiet->FireCommand();
  EXPECT_TRUE(host.calls.empty());
  // The cookie from subscribing identifies the handler to remove. It has to go before the last
  // FireCommand, or it would still hold the event back from the host.
  EXPECT_TRUE(quiet->GetEventSet()->unsubscribeEvent(EventCmd::EventID, cookie));
  quiet->GetEventSet()->setMutedState(true);
  EXPECT_FALSE(quiet->FireCommand());
  EXPECT_TRUE(host.calls.empty());
  quiet->GetEventSet()->setMutedState(false);
  quiet->FireCommand();
  EXPECT_EQ(host.calls, std::vector<std::wstring>({L"fallthrough:quiet"}));
}

TEST_F(KitObjects, StateVisibilityAndEnableChanges) {
  auto host = kittest::HostFromXml(R"(<SOUI width="100" height="50"><root>
      <check name="c" checked="1"/><button name="b" enable="0"/><window name="w" visible="0"/></root></SOUI>)");
  SWindow* c = host->FindChildByName(L"c");
  SWindow* b = host->FindChildByName(L"b");
  SWindow* w = host->FindChildByName(L"w");
  EXPECT_TRUE(c->IsChecked());
  c->SetCheck(FALSE);
  EXPECT_FALSE(c->IsChecked());
  EXPECT_TRUE(b->IsDisabled());
  EXPECT_EQ(b->GetState() & WndState_Disable, static_cast<DWORD>(WndState_Disable));
  b->EnableWindow(TRUE, TRUE);
  EXPECT_FALSE(b->IsDisabled());
  EXPECT_FALSE(w->IsVisible());
  w->SetVisible(TRUE, TRUE);
  EXPECT_TRUE(w->IsVisible());
  host->GetRoot()->SetVisible(FALSE);
  // TRUE takes the parents into account, FALSE asks for the window's own flag, which hiding the
  // root leaves set.
  EXPECT_FALSE(w->IsVisible(TRUE)) << "a hidden parent hides its children";
  EXPECT_TRUE(w->IsVisible(FALSE));
  // The first argument holds the bits to add and the second those to remove. The return value is
  // the state before the change, hence no hover bit in it.
  DWORD old = c->ModifyState(WndState_Hover, 0);
  EXPECT_EQ(old & WndState_Hover, 0u);
  EXPECT_EQ(c->GetState() & WndState_Hover, static_cast<DWORD>(WndState_Hover));
}

}  // namespace
