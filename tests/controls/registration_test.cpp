// The program's classes: factories, class chains, first registration wins, creation from layouts.
#include "controls/button_ex.h"
#include "controls/checkbox2.h"
#include "controls/checkbox_ex.h"
#include "controls/custom_classes.h"
#include "controls/path_view_ex.h"
#include "controls/radio_box3.h"
#include "controls/radio_ex.h"
#include "controls/round_wnd.h"
#include "controls/shell_tray.h"
#include "controls/skin_button_ex.h"
#include "controls/skin_vscrollbar.h"
#include "controls_fixture.h"

namespace {

using namespace SOUI;

// Adds nothing to the shared fixture. The tests reach the application through its env, whose
// factory manager the set-up has already filled.
class ControlsRegistration : public controlstest::ControlsTest {};

// A window class that takes the name "buttonex" before the program registers its own.
class SEarlyButton : public SButton {
  // Gives this class the same key as SButtonEx, the name "buttonex" with type Window, so that the
  // two compete for one factory entry.
  SOUI_CLASS_NAME(SButton, L"buttonex")
};

// Creates each class by name and checks the object itself with dynamic_cast, so a name bound to
// the wrong class fails even if the object reports the right name.
TEST_F(ControlsRegistration, EachNameCreatesItsClassOverTheRightBase) {
  SObjectFactoryMgr& mgr = env->app->GetObjectFactoryMgr();
  struct Case {
    const wchar_t* name;
    int type;
    const wchar_t* base;
    // A cast target has to be known when compiling, so each row brings its own cast as a lambda
    // without captures, which converts to this plain function pointer.
    bool (*isIt)(SObject*);
  } cases[] = {
      {L"shellnotifyicon", Window, L"window", [](SObject* o) { return dynamic_cast<SShellTray*>(o) != nullptr; }},
      {L"buttonex", Window, L"button", [](SObject* o) { return dynamic_cast<SButtonEx*>(o) != nullptr; }},
      {L"roundWnd", Window, L"window", [](SObject* o) { return dynamic_cast<SRoundWnd*>(o) != nullptr; }},
      {L"SPathViewEx", Window, L"window", [](SObject* o) { return dynamic_cast<SPathViewEx*>(o) != nullptr; }},
      {L"check2", Window, L"window", [](SObject* o) { return dynamic_cast<SCheckBox2*>(o) != nullptr; }},
      {L"radioex", Window, L"radio2", [](SObject* o) { return dynamic_cast<SRadioEx*>(o) != nullptr; }},
      {L"checkex", Window, L"check", [](SObject* o) { return dynamic_cast<SCheckBoxEx*>(o) != nullptr; }},
      {L"vscrollbar", Skin, L"scrollbar", [](SObject* o) { return dynamic_cast<SSkinVScrollbar*>(o) != nullptr; }},
      {L"buttonex", Skin, L"button", [](SObject* o) { return dynamic_cast<SSkinButtonEx*>(o) != nullptr; }},
  };
  for (const Case& c : cases) {
    SObjectInfo info{c.name, c.type};
    SObject* obj = mgr.CreateObject(info);
    // Stops the test here on null, because the checks after it use the object.
    ASSERT_NE(obj, nullptr) << c.name;
    EXPECT_TRUE(c.isIt(obj)) << c.name;
    // The one reference belongs to the caller, who has to give it back.
    EXPECT_EQ(obj->GetRefCount(), 1) << c.name;
    EXPECT_STREQ(obj->GetObjectClass(), c.name);
    EXPECT_EQ(obj->GetObjectType(), c.type) << c.name;
    EXPECT_EQ(mgr.BaseClassOf(info), c.base) << c.name;
    // The checks since the null test are EXPECTs, which carry on after a failure, so this release
    // is reached even when one of them fails.
    obj->Release();
  }
  // The two classes of the same name are told apart by their type only.
  EXPECT_EQ(mgr.CreateObject(SObjectInfo{L"roundWnd", Skin}), nullptr);
  EXPECT_EQ(mgr.CreateObject(SObjectInfo{L"ButtonEx", Window}), nullptr) << "names are exact";
  // The base of "radioex" and the radio box of its own are for code only; the kit's radio box is there.
  EXPECT_EQ(mgr.CreateObject(SObjectInfo{L"radio2", Window}), nullptr);
  EXPECT_EQ(mgr.CreateObject(SObjectInfo{L"radio3", Window}), nullptr);
  // A base is reported as a name and needs no entry of its own: "radioex" answered "radio2" above,
  // though nothing can be created under that name.
  EXPECT_EQ(mgr.BaseClassOf(SObjectInfo{L"radio", Window}), L"window");
}

// IsClass has to say yes to the object's own name and to the name of each base, and no to the
// rest. The "no" lists hold siblings and names that differ only in case or by a suffix, so a loose
// comparison would fail: "check2" must not pass as "check".
TEST_F(ControlsRegistration, ClassChainsNameTheClassAndItsBasesExactly) {
  struct Case {
    const wchar_t* name;
    int type;
    std::vector<const wchar_t*> yes, no;
  } cases[] = {
      {L"checkex", Window, {L"checkex", L"check", L"window", L"IWindow"}, {L"check2", L"button", L"CheckEx", L"skinobj"}},
      {L"buttonex", Window, {L"buttonex", L"button", L"window", L"IWindow"}, {L"imgbtn", L"check", L"Button"}},
      {L"check2", Window, {L"check2", L"window", L"IWindow"}, {L"check", L"checkex"}},
      {L"roundWnd", Window, {L"roundWnd", L"window", L"IWindow"}, {L"roundwnd", L"button"}},
      {L"radioex", Window, {L"radioex", L"radio2", L"radio", L"window", L"IWindow"}, {L"check", L"radio3", L"RadioEx"}},
      {L"SPathViewEx", Window, {L"SPathViewEx", L"window", L"IWindow"}, {L"spathviewex", L"img"}},
      {L"shellnotifyicon", Window, {L"shellnotifyicon", L"window", L"IWindow"}, {L"ShellNotifyIcon", L"tray"}},
      {L"radio", Window, {L"radio", L"window", L"IWindow"}, {L"check", L"radio2"}},
      {L"buttonex", Skin, {L"buttonex", L"button", L"skinobj"}, {L"window", L"imglist"}},
      {L"vscrollbar", Skin, {L"vscrollbar", L"scrollbar", L"imglist", L"skinobj"}, {L"button", L"window"}},
  };
  for (const Case& c : cases) {
    SAutoRefPtr<SObject> obj;
    // Attach takes over the reference that CreateObject hands out without adding another, so the
    // smart pointer's release at the end of the round frees the object.
    obj.Attach(env->app->GetObjectFactoryMgr().CreateObject(SObjectInfo{c.name, c.type}));
    ASSERT_NE(obj, nullptr) << c.name;
    for (const wchar_t* n : c.yes) EXPECT_TRUE(obj->IsClass(n)) << c.name << " is " << n;
    for (const wchar_t* n : c.no) EXPECT_FALSE(obj->IsClass(n)) << c.name << " is not " << n;
    // A null name has to be answered with false, not read as a string.
    EXPECT_FALSE(obj->IsClass(nullptr));
  }
  // The two radio boxes that only code creates.
  SRadioBox2 radio2;
  for (const wchar_t* n : {L"radio2", L"radio", L"window", L"IWindow"}) EXPECT_TRUE(radio2.IsClass(n)) << n;
  // The chain runs upwards only: a "radioex" is a "radio2", but not the other way round.
  EXPECT_FALSE(radio2.IsClass(L"radioex"));
  SRadioBox3 radio3;
  for (const wchar_t* n : {L"radio3", L"window", L"IWindow"}) EXPECT_TRUE(radio3.IsClass(n)) << n;
  EXPECT_FALSE(radio3.IsClass(L"radio")) << "not a kit radio box";
  EXPECT_STREQ(radio2.GetObjectClass(), L"radio2");
  EXPECT_STREQ(radio3.GetObjectClass(), L"radio3");
}

// Registering a name and type that are taken returns false and leaves the earlier entry in place,
// and RegisterCustomControls carries on with its other classes after such a refusal.
TEST_F(ControlsRegistration, ASecondRegistrationKeepsTheFirst) {
  // Everything is registered by the set-up: a second run adds nothing and changes nothing.
  SObjectFactoryMgr& mgr = env->app->GetObjectFactoryMgr();
  // The single registrations after this run show by their return value that the entries were there
  // already.
  RegisterCustomControls(mgr);
  EXPECT_FALSE(mgr.TplRegisterFactory<SButtonEx>());
  EXPECT_FALSE(mgr.TplRegisterFactory<SSkinButtonEx>());
  EXPECT_FALSE(mgr.TplRegisterFactory<SCheckBoxEx>());

  // A class registered under "buttonex" before the program's stays; the other names still come.
  SObjectFactoryMgr fresh;
  // Has to come before RegisterCustomControls, since the order decides who gets the entry. In a
  // new manager the name is still free, so this returns true.
  EXPECT_TRUE(fresh.TplRegisterFactory<SEarlyButton>());
  RegisterCustomControls(fresh);
  SAutoRefPtr<SObject> button, skin, round;
  button.Attach(fresh.CreateObject(SObjectInfo{L"buttonex", Window}));
  skin.Attach(fresh.CreateObject(SObjectInfo{L"buttonex", Skin}));
  round.Attach(fresh.CreateObject(SObjectInfo{L"roundWnd", Window}));
  EXPECT_NE(dynamic_cast<SEarlyButton*>(button.get()), nullptr);
  // SEarlyButton derives straight from SButton and is no SButtonEx, so this rules out that the
  // later registration replaced the entry.
  EXPECT_EQ(dynamic_cast<SButtonEx*>(button.get()), nullptr);
  EXPECT_NE(dynamic_cast<SSkinButtonEx*>(skin.get()), nullptr) << "the skin of the same name is another entry";
  EXPECT_NE(dynamic_cast<SRoundWnd*>(round.get()), nullptr);
}

// No attribute has been read for these objects, so the values are what construction alone gives.
// Some of them, such as the system skins and the default unit, come from the application's
// resources, so the fixture has to be set up first.
TEST_F(ControlsRegistration, ConstructedObjectsStartWithTheirDefaults) {
  SButtonEx button;
  EXPECT_EQ(button.GetDrawMode(), SButtonEx::HorzIconText);
  EXPECT_EQ(button.GetIconIndex(), 0);
  EXPECT_EQ(button.CalcIconSize(), CSize(0, 0)) << "no icon yet";
  SRoundWnd round;
  EXPECT_TRUE(round.GetCornerSize().isZero());
  SCheckBoxEx checkex;
  // At scale 100 one dp is one pixel, so this reads the stored number 4 itself.
  EXPECT_EQ(checkex.GetSpacing().toPixelSize(100), 4);
  EXPECT_EQ(checkex.GetSpacing().unit, SLayoutSize::dp) << "the default unit of the UI defaults";
  SCheckBox2 check2;
  EXPECT_TRUE(check2.IsFocusable());
  ASSERT_NE(check2.GetBoxSkin(), nullptr);
  EXPECT_EQ(check2.GetBoxSkin()->GetName(), L"_skin.sys.checkbox");
  ASSERT_NE(check2.GetFocusSkin(), nullptr);
  EXPECT_EQ(check2.GetFocusSkin()->GetName(), L"_skin.sys.focuscheckbox");
  EXPECT_EQ(check2.OnGetDlgCode(), UINT(SC_WANTCHARS));
  SRadioEx radioex;
  EXPECT_EQ(radioex.GetIconSkin(), nullptr);
  EXPECT_EQ(radioex.GetIconPos(), CPoint(0, 0));
  EXPECT_TRUE(radioex.GetTextOffset().isZero());
  // Unlike SCheckBox2 above, this one asks for no kind of key input.
  EXPECT_EQ(radioex.OnGetDlgCode(), 0u);
  SRadioBox3 radio3;
  EXPECT_EQ(radio3.GetMarkSkin()->GetName(), L"_skin.sys.radio");
  EXPECT_EQ(radio3.GetFocusSkin()->GetName(), L"_skin.sys.focusradio");
  EXPECT_EQ(radio3.GetIconAlign(), SRadioBox3::AlignLeft);
  EXPECT_EQ(radio3.GetIconValign(), SRadioBox3::AlignMiddle);
  EXPECT_EQ(radio3.GetSep().toPixelSize(100), 4);
  EXPECT_TRUE(radio3.IsFocusable());
  // DT_LEFT is 0, so left alignment can only be seen by the other two flags being absent.
  EXPECT_EQ(radio3.GetStyle().GetTextAlign() & (DT_CENTER | DT_RIGHT), 0u) << "left-aligned text";
  SShellTray tray;
  EXPECT_TRUE(tray.IsFloat());
  EXPECT_EQ(tray.GetIconCount(), 0);
  EXPECT_TRUE(tray.GetTip().IsEmpty());
  EXPECT_EQ(tray.GetStartFrame(), 1);
  EXPECT_EQ(tray.GetFrameDuration(), 200);
  EXPECT_EQ(tray.GetMsgWnd(), nullptr) << "made once a layout has been read";
  // The event has to be in the set from construction on, as no layout has been read at this point.
  EXPECT_TRUE(tray.GetEventSet()->isEventPresent(EventTrayNotify::EventID));
  SSkinButtonEx face;
  EXPECT_FALSE(face.IsVertical());
  EXPECT_EQ(face.GetTileMode(), SSkinButtonEx::Repeat);
  SSkinVScrollbar bar;
  EXPECT_EQ(bar.GetStates(), 4);
  EXPECT_FALSE(bar.HasArrow());
}

// Takes the whole way from XML through the factories to live objects, where the tests above call
// the factory or the constructors directly.
TEST_F(ControlsRegistration, ALayoutAndTheSkinValuesCreateEveryClass) {
  // Starts before the layout is loaded, so that messages logged while loading are in the counts at
  // the end.
  kittest::LogCapture log;
  SHostWnd host(L"LAYOUT:controls_all");
  ASSERT_TRUE(host.LoadLayout());
  EXPECT_NE(host.FindChildByName2<SButtonEx>(L"btn_ex"), nullptr);
  EXPECT_NE(host.FindChildByName2<SRoundWnd>(L"round"), nullptr);
  EXPECT_NE(host.FindChildByName2<SCheckBox2>(L"chk2"), nullptr);
  EXPECT_NE(host.FindChildByName2<SCheckBoxEx>(L"chkex"), nullptr);
  EXPECT_NE(host.FindChildByName2<SRadioEx>(L"tab"), nullptr);
  EXPECT_NE(host.FindChildByName2<SPathViewEx>(L"marker"), nullptr);
  // Asking for the base type finds the derived object, and the cast then shows that it really is
  // an SCheckBoxEx.
  EXPECT_NE(dynamic_cast<SCheckBoxEx*>(host.FindChildByName2<SCheckBox>(L"chkex")), nullptr)
      << "a checkex is found as a check";
  EXPECT_TRUE(host.FindChildByName(L"chkex")->IsFocusable()) << "the class defaults of the UI defaults apply";
  // The child exists, as the first lookup showed, so the null comes from the type not matching.
  EXPECT_EQ(host.FindChildByName2<SCheckBox2>(L"btn_ex"), nullptr) << "a buttonex is no check2";
  // Skins are no children of the window: they are fetched by name for scale 100, and the cast
  // tells which class the skin values created.
  EXPECT_NE(dynamic_cast<SSkinButtonEx*>(GETSKIN(L"skin_btn_bkg_green", 100)), nullptr);
  EXPECT_NE(dynamic_cast<SSkinVScrollbar*>(GETSKIN(L"skin_vertical_scrollbar", 100)), nullptr);
  EXPECT_EQ(log.Count(L"unknown"), 0) << "no class of the layout or the skins was missing";
  EXPECT_EQ(log.Count(L"malformed"), 0);
  auto rt = kittest::Render(host, L"controls_all");
  // Written as an offset of (82, 2) from (140, 10), which is pixel (222, 12).
  EXPECT_TRUE(controlstest::Near(rt->GetPixel(140 + 82, 10 + 2), 0x4A, 0x4A, 0x4A)) << "the round window drew";
}

}  // namespace
