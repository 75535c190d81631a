// Attribute rules of the program's classes: names in any case, exact enumerations, two-piece points,
// Booleans, integers, skins by name, the results and the codes handed to AfterAttribute.
#include <vector>

#include "controls/button_ex.h"
#include "controls/checkbox2.h"
#include "controls/checkbox_ex.h"
#include "controls/round_wnd.h"
#include "controls/skin_button_ex.h"
#include "controls_fixture.h"

namespace {

using namespace SOUI;

// Records the code each stored attribute hands to AfterAttribute.
template <class T>
class Spy : public T {
 public:
  HRESULT AfterAttribute(const SStringW& name, const SStringW& value, BOOL bLoading, HRESULT hr) override {
    // Recorded before the real class's handler runs, with the code exactly as it was passed in.
    codes.push_back(hr);
    return T::AfterAttribute(name, value, bLoading, hr);
  }
  std::vector<HRESULT> codes;
};

struct Case {
  const wchar_t* name;
  const wchar_t* value;
  HRESULT result;
  // The code handed to AfterAttribute; none when the value was refused or the base handled it.
  bool stored;
};

template <class T>
void CheckCases(T& obj, const std::vector<Case>& cases, HRESULT ownCode) {
  // The cases run in order on one object, so a value stored by one is still there for the next.
  // Codes are cleared first so that each case sees its own. A successful case marked as not stored
  // makes no check on codes, because the base class may report one of its own.
  for (const Case& c : cases) {
    obj.codes.clear();
    EXPECT_EQ(obj.SetAttribute(c.name, c.value, TRUE), c.result) << c.name << L"=\"" << c.value << L"\"";
    if (c.stored) {
      ASSERT_FALSE(obj.codes.empty()) << c.name;
      EXPECT_EQ(obj.codes.front(), ownCode) << c.name;
    } else if (FAILED(c.result)) {
      EXPECT_TRUE(obj.codes.empty()) << c.name << L" refused before storing";
    }
  }
}

class ControlsAttributes : public controlstest::ControlsTest {};

TEST_F(ControlsAttributes, ButtonExChecksEachValueAndKeepsTheOldOneOnError) {
  Spy<SButtonEx> btn;
  // The valid pushOffset comes before its refused values, so 3,4 read afterwards proves that none
  // of them overwrote it. For drawMode the wrong spellings come first: the attribute's name
  // ignores case but its value does not.
  CheckCases(btn,
             {
                 {L"pushOffset", L"3,4", S_FALSE, true},
                 {L"PUSHOFFSET", L"1", E_INVALIDARG, false},
                 {L"pushoffset", L"1,2,3", E_INVALIDARG, false},
                 {L"pushOffset", L"a,b", E_INVALIDARG, false},
                 {L"drawMode", L"FreeDraw", E_FAIL, false},
                 {L"drawMode", L"freedraw", E_FAIL, false},
                 {L"DrawMode", L"vertTextIcon", S_FALSE, true},
                 {L"iconIndex", L"0x10", S_FALSE, true},
                 {L"iconIndex", L"ten", E_INVALIDARG, false},
                 {L"sepSize", L"7", S_FALSE, true},
                 {L"sepSize", L"", E_INVALIDARG, false},
                 {L"iconPos", L"68,,0", S_FALSE, true},
                 {L"textPos", L",5,", E_INVALIDARG, false},
                 {L"textpos", L"1,2", S_FALSE, true},
                 {L"icon", L"skin_icon4", S_FALSE, true},
                 {L"accel", L"Esc", S_FALSE, false},       // the kit button's
                 {L"noSuchThing", L"1", E_FAIL, false},    // the kit window's answer
             },
             S_FALSE);
  EXPECT_EQ(btn.GetPushOffset(), CPoint(3, 4)) << "kept through the refused values";
  EXPECT_EQ(btn.GetDrawMode(), SButtonEx::VertTextIcon);
  // The 0x prefix is read as hexadecimal, so 0x10 is 16.
  EXPECT_EQ(btn.GetIconIndex(), 16);
  EXPECT_EQ(btn.GetSepSize(), 7);
  // `68,,0` counts as the two pieces 68 and 0 and is accepted, while `,5,` leaves only one piece
  // and is refused.
  EXPECT_EQ(btn.GetIconPos(), CPoint(68, 0)) << "an empty piece between two commas does not count";
  EXPECT_EQ(btn.GetTextPos(), CPoint(1, 2));
  ASSERT_NE(btn.GetIconSkin(), nullptr);
  EXPECT_EQ(btn.GetIconSkin()->GetName(), L"skin_icon4");
  EXPECT_EQ(btn.GetAccel(), DWORD(VK_ESCAPE));

  // Every draw mode by its exact name.
  const wchar_t* modes[] = {L"freeDraw", L"vertIconText", L"vertTextIcon", L"horzIconText", L"horzTextIcon"};
  // The index is compared with the enumerator, so the names above must stay in the order of the
  // enumeration.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(btn.SetAttribute(L"drawMode", modes[i], TRUE), S_FALSE);
    EXPECT_EQ(btn.GetDrawMode(), i);
  }
  // A trailing space is enough to refuse the name, and the last mode set by the loop stays.
  EXPECT_EQ(btn.SetAttribute(L"drawMode", L"horzIconText ", TRUE), E_FAIL);
  EXPECT_EQ(btn.GetDrawMode(), SButtonEx::HorzTextIcon);
  // A skin that is not defined leaves the button without an icon; the empty name removes it.
  EXPECT_EQ(btn.SetAttribute(L"icon", L"", TRUE), S_FALSE);
  EXPECT_EQ(btn.GetIconSkin(), nullptr);
}

TEST_F(ControlsAttributes, CheckBoxesTakeSpacingSkinsAndBooleans) {
  Spy<SCheckBoxEx> ex;
  // This class stores only the spacing itself. Its skin and checked attributes go to the kit's
  // check box, so no code of its own is expected for them.
  CheckCases(ex,
             {
                 {L"spacing", L"12", S_FALSE, true},
                 {L"SPACING", L"wide", E_INVALIDARG, false},
                 {L"skin", L"skin_box", S_OK, false},  // the kit check box's
                 {L"checked", L"1", S_FALSE, false},
             },
             S_FALSE);
  EXPECT_EQ(ex.GetSpacing().toPixelSize(100), 12);
  EXPECT_TRUE(ex.IsChecked());

  Spy<SCheckBox2> c2;
  // Here the same skin and checked attributes are stored by the class itself, so both must reach
  // AfterAttribute, and skin answers S_FALSE where the other check box gave S_OK.
  CheckCases(c2,
             {
                 {L"spacing", L"6", S_FALSE, true},
                 {L"Spacing", L"6,6", E_INVALIDARG, false},
                 {L"skin", L"skin_box", S_FALSE, true},
                 {L"FocusSkin", L"skin_icon4", S_FALSE, true},
                 {L"checked", L"1", S_FALSE, true},
             },
             S_FALSE);
  EXPECT_EQ(c2.GetSpacing().toPixelSize(100), 6);
  ASSERT_NE(c2.GetBoxSkin(), nullptr);
  EXPECT_EQ(c2.GetBoxSkin()->GetName(), L"skin_box");
  ASSERT_NE(c2.GetFocusSkin(), nullptr);
  EXPECT_EQ(c2.GetFocusSkin()->GetName(), L"skin_icon4");

  // "checked": false only for "0" and "false" in any letter case.
  struct { const wchar_t* value; bool checked; } booleans[] = {
      {L"FALSE", false}, {L"", true}, {L"0", false}, {L"no", true}, {L"False", false}, {L"true", true}, {L"2", true}};
  for (auto& b : booleans) {
    // The box starts in the opposite state, so the attribute has to change it for the check to
    // pass.
    c2.SetCheck(!b.checked);
    EXPECT_EQ(c2.SetAttribute(L"CHECKED", b.value, TRUE), S_FALSE);
    EXPECT_EQ(c2.IsChecked() != FALSE, b.checked) << L"checked=\"" << b.value << L"\"";
  }
  EXPECT_EQ(c2.SetAttribute(L"skin", L"", TRUE), S_FALSE);
  EXPECT_EQ(c2.GetBoxSkin(), nullptr) << "no box";
}

TEST_F(ControlsAttributes, RoundWindowCornersRepaintWhenSetLater) {
  Spy<SRoundWnd> round;
  // The corner size reports S_OK where the other classes here report S_FALSE; in this kit S_OK
  // asks for a repaint.
  CheckCases(round,
             {
                 {L"cornerSize", L"58", S_OK, true},
                 {L"CORNERSIZE", L"round", E_INVALIDARG, false},
                 {L"cornersize", L"", E_INVALIDARG, false},
             },
             S_OK);
  EXPECT_EQ(round.GetCornerSize().toPixelSize(100), 58);
  // The size scales with the percentage: 58 × 150 / 100 = 87.
  EXPECT_EQ(round.GetCornerSize().toPixelSize(150), 87) << "a layout size in the default unit";

  // A corner set after the layout is loaded shows at the next paint.
  auto host = kittest::HostFromXml(R"(<SOUI width="200" height="60"><root>
      <roundWnd name="r" pos="0,0,@164,@40" colorBkgnd="#4A4A4A"/></root></SOUI>)");
  auto* r = host->FindChildByName2<SRoundWnd>(L"r");
  ASSERT_NE(r, nullptr);
  auto before = kittest::Render(*host);
  // The pixel at 0,0 is the window's own corner and shows the background colour as long as the
  // corner is square.
  EXPECT_TRUE(controlstest::Near(before->GetPixel(0, 0), 0x4A, 0x4A, 0x4A)) << "square by default";
  // FALSE says that the layout is no longer loading, so this counts as a change to a live window.
  EXPECT_EQ(r->SetAttribute(L"cornerSize", L"20", FALSE), S_OK);
  auto after = kittest::Render(*host);
  // The top eight bits are the alpha. With a corner size of 20 this pixel lies outside the arc and
  // must be fully transparent.
  EXPECT_EQ(after->GetPixel(0, 0) >> 24, 0u) << "the new corner shows";
}

TEST_F(ControlsAttributes, ButtonSkinTakesVerticalAndExactTileModes) {
  Spy<SSkinButtonEx> skin;
  CheckCases(skin,
             {
                 {L"tilemode", L"Mirror", E_FAIL, false},
                 {L"TileMode", L"MIRROR", E_FAIL, false},
                 {L"vertical", L"", S_FALSE, true},
                 {L"colorUp", L"#112233", S_FALSE, false},  // the kit button skin's
                 {L"colorUp", L"blue", E_INVALIDARG, false},
             },
             S_FALSE);
  // Both tile modes in the list were refused for their letter case, so this is still the initial
  // value.
  EXPECT_EQ(skin.GetTileMode(), SSkinButtonEx::Repeat);
  EXPECT_TRUE(skin.IsVertical()) << "the empty value is true";
  const wchar_t* modes[] = {L"clamp", L"repeat", L"mirror"};
  // The names follow the enumeration's order: clamp is 0, repeat 1 and mirror 2.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(skin.SetAttribute(L"tileMode", modes[i], TRUE), S_FALSE);
    EXPECT_EQ(skin.GetTileMode(), i);
  }
  EXPECT_EQ(skin.SetAttribute(L"Vertical", L"false", TRUE), S_FALSE);
  EXPECT_FALSE(skin.IsVertical());
}

}  // namespace
