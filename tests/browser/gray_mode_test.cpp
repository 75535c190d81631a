// Gray mode of the framework's dialogs with real windows: the host's general configuration decides,
// its text is always given back, and the dialog's tree and non-client painter are colorized.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "browser/gray_mode/colorize_handler.h"
#include "framework/zentari_services.h"
#include "browser/gray_mode/gray_mode.h"
#include "kit_fixture.h"
#include "service_host.h"

namespace {

// A general configuration with one "main"/"gray" value (null: none); records the asks and the
// texts given back.
class TestGeneralConfig : public IZentariGeneralConfig {
 public:
  const wchar_t* gray = nullptr;
  std::vector<std::wstring> asked;  // "scope section/key fallback"
  // Both lists also take null texts, so an equal pair shows that a null answer goes through
  // FreeValue as well.
  std::vector<wchar_t*> handedOut, givenBack;

  wchar_t* GetValue(int scope, const wchar_t* section, const wchar_t* key, const wchar_t* fallback) override {
    asked.push_back(std::to_wstring(scope) + L" " + section + L"/" + key + L" " + (fallback ? fallback : L"null"));
    // Each ask gets its own heap copy, which FreeValue must release with free.
    wchar_t* text = gray ? _wcsdup(gray) : nullptr;
    handedOut.push_back(text);
    return text;
  }
  void FreeValue(wchar_t* text) override {
    givenBack.push_back(text);
    free(text);
  }
};

// A framework dialog with the gray look mixed in; counts the colorizing.
class GrayDialog : public ProbeDialogOf<GrayDialog, SZTHostDialog>, public SOUI::SColorizeHandler<GrayDialog> {
 public:
  int colorized = 0;
  void ApplyColorize(COLORREF colour, bool force) override {
    ++colorized;
    SColorizeHandler::ApplyColorize(colour, force);
  }
  // The colorize handler sees the messages first and the probe's map after it; a handler that kept
  // the init message for itself would stop the dialog's own start.
  BEGIN_MSG_MAP_EX(GrayDialog)
    CHAIN_MSG_MAP(SOUI::SColorizeHandler<GrayDialog>)
    CHAIN_MSG_MAP(ProbeDialogOf)
  END_MSG_MAP()
};

struct Colours {
  COLORREF root, child, ncRoot;
};
// Reads the live windows, so it must run while the dialog exists, and the layout must have a child
// named ok.
Colours ColoursOf(GrayDialog& dialog) {
  return {dialog.GetRoot()->GetColorize(), dialog.FindChildByName(L"ok")->GetColorize(),
          dialog.GetNcPainter()->GetRoot()->GetColorize()};
}

class GrayMode : public kittest::KitTest {
 protected:
  ServiceTestHost host;
  // The fixture does not register it: a test without the services entry runs as if the host had no
  // general configuration.
  TestGeneralConfig config;
};

TEST_F(GrayMode, OnlyTheValueOneMakesADialogGrayAtItsStartAndTheTextIsAlwaysGivenBack) {
  // The text is compared whole and not read as a number: "01" and "1 " leave the dialog plain.
  const struct {
    const wchar_t* value;
    bool gray;
  } cases[] = {{L"1", true}, {L"01", false}, {L"true", false}, {L"1 ", false}, {L"", false}, {nullptr, false}};
  host.services[L"IZentariGeneralConfig"] = &config;
  for (const auto& c : cases) {
    const std::wstring name = c.value ? std::wstring(L"\"") + c.value + L"\"" : L"null";
    // Assigning over the member clears the records yet keeps the address that the host's map
    // holds.
    config = TestGeneralConfig();
    config.gray = c.value;
    EXPECT_EQ(IsGrayModeSet(), c.gray) << name;

    GrayDialog dialog;
    Colours seen{};
    int inits = 0;
    // The colours are copied inside the run, since the window is gone once DoModal returns.
    dialog.onShown = [&](GrayDialog& d) {
      seen = ColoursOf(d);
      inits = d.inits;
      d.EndDialog(IDOK);
    };
    dialog.DoModal();
    const COLORREF expected = c.gray ? GetGrayColour() : 0;
    EXPECT_EQ(seen.root, expected) << name;
    EXPECT_EQ(seen.child, expected) << name;
    EXPECT_EQ(seen.ncRoot, expected) << name;
    EXPECT_EQ(dialog.colorized, c.gray ? 1 : 0) << name;
    EXPECT_EQ(inits, 1) << name << ": the dialog's own start still runs";
    // Two equal asks: one from IsGrayModeSet above, one from the dialog's start.
    EXPECT_EQ(config.asked, std::vector<std::wstring>(2, L"-1 main/gray null")) << name;
    EXPECT_EQ(config.givenBack, config.handedOut) << name;
  }
  // Not 0, so the expectations above do tell a gray dialog from a plain one.
  EXPECT_EQ(GetGrayColour(), 0xFF000000u);
}

TEST_F(GrayMode, WithoutAGeneralConfigurationNothingIsAskedAndNothingIsGray) {
  GrayDialog dialog;
  dialog.onShown = [](GrayDialog& d) { d.EndDialog(IDOK); };
  dialog.DoModal();
  EXPECT_FALSE(IsGrayModeSet());
  EXPECT_EQ(dialog.colorized, 0);
  // The service is looked up afresh by the dialog's start and by IsGrayModeSet; neither remembers
  // that it was missing.
  EXPECT_EQ(host.askedNames, std::vector<std::wstring>(2, L"IZentariGeneralConfig"));
  EXPECT_TRUE(config.asked.empty());
}

TEST(GrayModeWithoutHost, IsNotSet) { EXPECT_FALSE(IsGrayModeSet()); }

TEST_F(GrayMode, AForcedColorizeIsAppliedAgainAndAnUnforcedOneOfTheSameColourIsSkipped) {
  host.services[L"IZentariGeneralConfig"] = &config;
  config.gray = L"1";
  GrayDialog dialog;
  std::vector<COLORREF> childAfter;
  dialog.onShown = [&](GrayDialog& d) {
    SOUI::SWindow* child = d.FindChildByName(L"ok");
    child->DoColorize(0);  // a mark that only a new colorizing of the tree clears
    d.ApplyColorize(GetGrayColour(), false);
    childAfter.push_back(child->GetColorize());
    d.ApplyColorize(GetGrayColour(), true);
    childAfter.push_back(child->GetColorize());
    d.ApplyColorize(SOUI::RGBA(255, 0, 0, 255), false);
    childAfter.push_back(child->GetColorize());
    d.ApplyGrayIfSet();
    childAfter.push_back(child->GetColorize());
    d.EndDialog(IDOK);
  };
  dialog.DoModal();
  // Step by step: the unforced gray is skipped and the mark 0 stays, the forced one applies, red
  // differs from gray and needs no force, and ApplyGrayIfSet turns red back to gray as the
  // configuration still says 1.
  EXPECT_EQ(childAfter, (std::vector<COLORREF>{0, GetGrayColour(), SOUI::RGBA(255, 0, 0, 255), GetGrayColour()}));
}

}  // namespace
