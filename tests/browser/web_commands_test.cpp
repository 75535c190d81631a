// Web commands against real windows, the real clipboard and a host that hands out a recording URL
// manager: the box that a page's address or text sets, addresses handed outside, and the numbered
// commands.
#include <gtest/gtest.h>

#include <climits>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "framework/zentari_services.h"
#include "browser/web_commands/web_command_manager.h"
#include "browser/web_commands/web_command_owner.h"
#include "crypto/base64.h"
#include "kit_fixture.h"
#include "service_host.h"

// How a failed comparison shows a box record.
void PrintTo(const BrowserBoxParams& box, std::ostream* out) {
  *out << "{valid " << box.valid << ", type " << box.box_type << ", " << box.width << " x " << box.height
       << ", title of " << box.title.size() << " characters}";
}

namespace {

// Records only what is handed outside. TranslateUrl answers false and leaves its out-pointer
// alone, so there is no text for FreeText to release.
class RecordingUrlManager : public IZentariUrlManager {
 public:
  std::vector<std::wstring> opened;
  void OpenExternal(const wchar_t* url) override { opened.push_back(url); }
  bool TranslateUrl(const wchar_t*, wchar_t**) override { return false; }
  void FreeText(wchar_t*) override {}
  int HandleUrl(const wchar_t*) override { return 0; }
  int GetUrlParams(int, wchar_t*, int) override { return 0; }
};

// An owner over a window of the test's choosing: records what the commands asked of it.
class WindowOwner : public WebCommandOwner {
 public:
  explicit WindowOwner(HWND window = nullptr) : window(window) {}
  HWND window;
  std::vector<std::wstring> titles;
  std::vector<INT_PTR> ends;
  void SetTitle(const wchar_t* title) override { titles.push_back(title); }
  void EndDialog(INT_PTR result) override { ends.push_back(result); }
  HWND OwnerWindow() const override { return window; }
};

// A framework dialog that is the owner of its web commands, as the browser dialog is.
class OwnerDialog : public ProbeDialogOf<OwnerDialog, SZTHostDialog>, public WebCommandOwner {
 public:
  std::vector<std::wstring> titles;
  void SetTitle(const wchar_t* title) override { titles.push_back(title); }
  // Both bases have an EndDialog; the qualified name reaches the dialog's, where a plain call
  // would call this method again without end.
  void EndDialog(INT_PTR result) override { SZTHostDialog::EndDialog(result); }
  HWND OwnerWindow() const override { return m_hWnd; }
};

// A plain visible window of the test (class "STATIC"), destroyed with the scope.
class TestWindow {
 public:
  // Takes edges and hands CreateWindowExW a size, so right and bottom lie just outside the window.
  // With WS_POPUP the parent becomes the owner and the rectangle is in screen coordinates; with
  // WS_CHILD it is in the parent's client area.
  TestWindow(DWORD style, RECT rc, HWND parent = nullptr)
      : hwnd(CreateWindowExW(0, L"STATIC", L"", style | WS_VISIBLE, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  // Windows destroys owned and child windows along with their owner or parent, so a test declares
  // the outer window first and its dialog is destroyed first at the scope's end.
  ~TestWindow() {
    if (hwnd) DestroyWindow(hwnd);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND hwnd;
};

RECT WindowRect(HWND window) {
  RECT rc{};
  GetWindowRect(window, &rc);
  return rc;
}

RECT PrimaryWorkArea() {
  MONITORINFO info{};
  // GetMonitorInfoW refuses a structure whose size is not set.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &info);
  return info.rcWork;
}

std::string Narrow(const RECT& rc) {
  return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
         std::to_string(rc.bottom) + ")";
}

// The JSON text as a page puts it in its address: URL-safe base64 without fill.
std::wstring RunParam(const std::string& json) {
  // Without line breaks and fill the value can stand anywhere in the address; only + and / of the
  // alphabet are left to exchange.
  std::string text = Base64EncodeBytesEx(json.data(), static_cast<int>(json.size()), kBase64NoCrLf | kBase64NoPad);
  for (char& c : text) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return std::wstring(text.begin(), text.end());
}

// The clipboard's Unicode text; "<none>" when it has none.
std::wstring ClipboardText() {
  std::wstring text = L"<none>";
  if (!OpenClipboard(nullptr)) return L"<not opened>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied before the unlock: the memory belongs to the clipboard and may go once it is
      // closed.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Puts the text there without the code under test. ASSERT returns from this helper alone, so a
// test goes on after a failure here.
void SetClipboardTextDirectly(const std::wstring& text) {
  // The clipboard takes movable memory only; the size includes the closing NUL.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  ASSERT_NE(memory, nullptr);
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // On success the system owns the memory and freeing it would be wrong; only a refused block is
  // still ours.
  if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
  CloseClipboard();
}

bool SameBox(const BrowserBoxParams& a, const BrowserBoxParams& b) {
  return a.valid == b.valid && a.box_type == b.box_type && a.width == b.width && a.height == b.height &&
         a.title == b.title;
}

class WebCommands : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Registered anew for each test, as the fixture is; a test that wants no manager clears the
    // map. The map holds void*, so the interface must stay the class's first base.
    host.services[L"IZentariUrlManager"] = &urls;
  }
  ServiceTestHost host;
  RecordingUrlManager urls;
};

TEST_F(WebCommands, TheRunParameterOfTheAddressSetsTheBox) {
  struct Case {
    const wchar_t* url;
    bool answer;
    BrowserBoxParams box;
  };
  // A false answer goes with an untouched default record, whose valid is false. In the expected
  // records type 0 is the plain dialog, 1 fullscreen and 2 fullscreen_close.
  const Case cases[] = {
      // {"box_type":"fullscreen"}, with the address going on after it
      {L"https://h/p?runparam=eyJib3hfdHlwZSI6ImZ1bGxzY3JlZW4ifQ&b=2", true, {true, 1, 0, 0, L""}},
      // a value that ends the address, with its "=" fill
      {L"https://h/p?a=1&runparam=eyJib3hfdHlwZSI6ImZ1bGxzY3JlZW5fY2xvc2UiLCJib3hfdGl0bGUiOiJUIn0=", true,
       {true, 2, 0, 0, L"T"}},
      // {"box_title": "ÿþ?>"} in the standard alphabet and in the URL-safe one
      {L"https://h/p?runparam=eyJib3hfdGl0bGUiOiAiw7/Dvj8+In0=", true, {true, 0, 0, 0, L"\u00ff\u00fe?>"}},
      {L"https://h/p?runparam=eyJib3hfdGl0bGUiOiAiw7_Dvj8-In0", true, {true, 0, 0, 0, L"\u00ff\u00fe?>"}},
      // characters outside the alphabet are skipped, others than ASCII among them
      {L"https://h/p?runparam=eyJib3hfdHlwZSI6Im\u4e2dZ1bGxz.Y3JlZW4ifQ", true, {true, 1, 0, 0, L""}},
      // the first value counts
      {L"https://h/p?runparam=e30&runparam=eyJib3hfdHlwZSI6ImZ1bGxzY3JlZW4ifQ", true, {true, 0, 0, 0, L""}},
      {L"https://h/p?b=2", false, {}},
      {L"https://h/p?runparam=&b=2", false, {}},
      {L"https://h/p?runparam=!!!", false, {}},   // nothing to decode
      {L"https://h/p?runparam=aGVsbG8", false, {}},  // "hello"
      {L"https://h/p?runparam=WzEsMl0", false, {}},  // "[1,2]"
  };
  for (const Case& c : cases) {
    WebCommandManager manager;
    EXPECT_EQ(manager.Execute(c.url), c.answer) << testing::PrintToString(std::wstring(c.url));
    EXPECT_PRED2(SameBox, manager.GetBoxParams(), c.box) << testing::PrintToString(std::wstring(c.url));
  }
}

TEST_F(WebCommands, ARunParameterOfTensOfThousandsOfCharactersIsFound) {
  // A regular-expression search of such a value overflows the thread's stack.
  const std::string title(30000, 'x');
  // The 30000-character title makes 30040 bytes of JSON and, at four characters for three bytes, a
  // value of 40054 characters.
  const std::wstring value = RunParam(R"({"box_type":"fullscreen","box_title":")" + title + "\"}");
  ASSERT_GT(value.size(), 40000u);
  for (const std::wstring& url : {L"https://h/p?runparam=" + value + L"&b=2", L"https://h/p?a=1&runparam=" + value}) {
    WebCommandManager manager;
    EXPECT_TRUE(manager.Execute(url));
    EXPECT_EQ(manager.GetBoxParams().box_type, 1);
    EXPECT_EQ(manager.GetBoxParams().title.size(), title.size());
  }
}

TEST_F(WebCommands, ABoxTextChangesWhatItNamesAndSkipsMembersOfAnotherKind) {
  // Every field starts different from its default, so a case shows whether a member was changed,
  // kept or reset.
  const char kStart[] = R"({"box_type":"fullscreen","box_size":[300,200],"box_title":"A"})";
  const BrowserBoxParams start{true, 1, 300, 200, L"A"};
  struct Case {
    std::string text;
    bool answer;
    BrowserBoxParams box;
  };
  // Well-formed JSON of 2001 levels, so only its depth can be the reason for the refusal.
  const std::string deep = "{\"a\":" + std::string(2000, '[') + std::string(2000, ']') + "}";
  // box_size applies as a pair or not at all: ["600",400] keeps 300 x 200 although its height is a
  // number, and 6e9 does not fit an int. [-5,400] is a valid pair whose negative side becomes 0.
  // The 600 x 400 cases need a work area with room for that box and its frame.
  const Case cases[] = {
      {R"({"box_size":[600,400]})", true, {true, 1, 600, 400, L"A"}},
      {R"({"box_size":[600.9,400.2]})", true, {true, 1, 600, 400, L"A"}},  // fractions dropped
      {R"({"box_size":[-5,400]})", true, {true, 1, 0, 400, L"A"}},  // a negative side is no size
      {R"({"box_type":"dialog"})", true, {true, 0, 300, 200, L"A"}},
      {R"({"box_type":"fullscreen_close"})", true, {true, 2, 300, 200, L"A"}},
      {R"({"box_type":"popup"})", true, start},
      {"{\"box_title\":\"\xe4\xb8\xad\xe6\x96\x87\"}", true, {true, 1, 300, 200, L"\u4e2d\u6587"}},
      {"{\"box_title\":\"a\xff\"}", true, {true, 1, 300, 200, L"a\ufffd"}},  // not UTF-8
      {R"({"box_title":""})", true, {true, 1, 300, 200, L""}},
      {R"({})", true, start},
      // members of another kind or shape are skipped, the rest applies
      {R"({"box_size":[600,400,1]})", true, start},
      {R"({"box_size":[600]})", true, start},
      {R"({"box_size":["600",400],"box_title":"B"})", true, {true, 1, 300, 200, L"B"}},
      {R"({"box_size":[true,1]})", true, start},
      {R"({"box_size":[null,1]})", true, start},
      {R"({"box_size":[6e9,1]})", true, start},
      {R"({"box_size":{"0":600,"1":400}})", true, start},
      {R"({"box_size":600})", true, start},
      {R"({"box_type":1})", true, start},
      {R"({"box_type":["dialog"]})", true, start},
      {R"({"box_title":{"t":"B"}})", true, start},
      {R"({"box_title":["B"]})", true, start},
      {R"({"box_title":5})", true, start},
      // not one JSON object: refused, the record unchanged
      {"", false, start},
      {"not json", false, start},
      {"[1,2]", false, start},
      {"\"text\"", false, start},
      {R"({"box_type":"dialog"} {})", false, start},
      {R"({"box_type":"dialog"} x)", false, start},
      {"// note\n{\"box_type\":\"dialog\"}", false, start},
      {R"({"box_type":"dialog")", false, start},
      {deep, false, start},  // past the reader's depth limit
  };
  for (const Case& c : cases) {
    WebCommandManager manager;
    // Each case starts from the full record; a manager reused from the case before would mix their
    // effects.
    ASSERT_TRUE(manager.ParseBoxJson(kStart));
    EXPECT_EQ(manager.ParseBoxJson(c.text), c.answer) << c.text.substr(0, 80);
    EXPECT_PRED2(SameBox, manager.GetBoxParams(), c.box) << c.text.substr(0, 80);
  }
  WebCommandManager fresh;
  EXPECT_FALSE(fresh.ParseBoxJson("[1,2]"));
  EXPECT_PRED2(SameBox, fresh.GetBoxParams(), BrowserBoxParams{}) << "a refused text leaves a new record invalid";
}

TEST_F(WebCommands, ABoxSizeIsClampedSoThatTheWindowFitsTheWorkArea) {
  const RECT work = PrimaryWorkArea();
  // The largest box that fits with its frame: a work area of 1920 x 1040 and a frame of 34 give
  // 1886 x 1006.
  const int roomX = work.right - work.left - kBoxFrame, roomY = work.bottom - work.top - kBoxFrame;
  ASSERT_GT(roomX, 100) << Narrow(work);
  // Each side is clamped alone, from 0 up to its room: the int limits give the room and 0, and 100
  // stays beside a clamped width.
  const struct {
    const char* text;
    int width, height;
  } cases[] = {
      {R"({"box_size":[100000,100000]})", roomX, roomY},
      {R"({"box_size":[2147483647,-2147483648]})", roomX, 0},
      {R"({"box_size":[100000,100]})", roomX, 100},
  };
  for (const auto& c : cases) {
    WebCommandManager manager;
    EXPECT_TRUE(manager.ParseBoxJson(c.text));
    EXPECT_EQ(manager.GetBoxParams().width, c.width) << c.text;
    EXPECT_EQ(manager.GetBoxParams().height, c.height) << c.text;
  }
}

TEST_F(WebCommands, OnlyWebAddressesMarkedWithFlag8AreHandedOutsideAndTheirNavigationCancelled) {
  struct Case {
    const wchar_t* url;
    bool goesOn;
    const wchar_t* opened;  // null: nothing handed outside
  };
  // Two conditions must hold together: a web scheme, in capitals or not, and a number after the
  // first marker that has bit 8 set (9 is 8 + 1, while 1 lacks it). What is handed out is the
  // address up to that marker, its letters unchanged.
  const Case cases[] = {
      {L"https://h/p?a=1#ztarg_8", false, L"https://h/p?a=1"},
      {L"http://h/p#ztarg_9", false, L"http://h/p"},
      {L"HTTPS://h/p#ztarg_ +8", false, L"HTTPS://h/p"},
      {L"https://h/p#ztarg_8#ztarg_1", false, L"https://h/p"},  // the first marker counts
      {L"https://h/p#ztarg_1", true, nullptr},
      {L"https://h/p#ztarg_", true, nullptr},
      {L"https://h/p#ztarg_x8", true, nullptr},
      {L"https://h/p", true, nullptr},
      {L"file:///C:/windows/system32/calc.exe#ztarg_8", true, nullptr},
      {L"ms-settings:display#ztarg_8", true, nullptr},
      {L"javascript:alert(1)#ztarg_8", true, nullptr},
      {L"httpx://h/p#ztarg_8", true, nullptr},
      {L"about:blank#ztarg_8", true, nullptr},
  };
  WebCommandManager manager;
  for (const Case& c : cases) {
    urls.opened.clear();
    EXPECT_EQ(manager.CheckUrl(0, c.url), c.goesOn) << testing::PrintToString(std::wstring(c.url));
    EXPECT_EQ(urls.opened, c.opened ? std::vector<std::wstring>{c.opened} : std::vector<std::wstring>{})
        << testing::PrintToString(std::wstring(c.url));
  }
}

TEST_F(WebCommands, WithoutAUrlManagerAMarkedAddressIsNotHandedOutAndItsNavigationGoesOn) {
  // Takes out the manager that SetUp registered. The same kind of address is cancelled in the test
  // above; here cancelling it would lose the page altogether.
  host.services.clear();
  WebCommandManager manager;
  EXPECT_TRUE(manager.CheckUrl(0, L"https://h/p#ztarg_8"));
  EXPECT_EQ(host.askedNames, std::vector<std::wstring>{L"IZentariUrlManager"});
}

TEST(WebCommandFlags, TheNumberAtTheStartOfTheMarkersText) {
  // Blanks and one sign may come first, then digits up to the first other character: "12 3" gives
  // 12. No digits give 0, and a number past int stops at the limit instead of wrapping.
  const struct {
    const wchar_t* text;
    int flags;
  } cases[] = {
      {L"8", 8},         {L" \t8", 8},       {L"+8", 8},    {L"-8", -8},
      {L"8abc", 8},      {L"12 3", 12},      {L"abc", 0},   {L"", 0},
      {L"-", 0},         {L"99999999999", INT_MAX},         {L"-99999999999", INT_MIN},
      {L"2147483647", INT_MAX},              {L"-2147483648", INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WebCommandManager::ParseTargetFlags(c.text), c.flags) << testing::PrintToString(std::wstring(c.text));
  }
}

TEST_F(WebCommands, CommandOneEndsTheOwnersRunWithOne) {
  OwnerDialog dialog;
  WebCommandManager manager(&dialog);
  bool answer = false;
  // Called inside the modal run, since EndDialog does nothing outside one.
  dialog.onShown = [&](OwnerDialog&) { answer = manager.RunCommand(kWebCommandClose, "ignored"); };
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(answer);

  // Without an owner there is nothing to end, yet the command counts as carried out.
  WebCommandManager ownerless;
  EXPECT_TRUE(ownerless.RunCommand(kWebCommandClose, ""));
}

TEST_F(WebCommands, IdsWithoutACommandAnswerFalseAndDoNothing) {
  WindowOwner owner;
  WebCommandManager manager(&owner);
  for (int id : {0, 2, 3, 4, 7, 9, -1, INT_MAX}) {
    EXPECT_FALSE(manager.RunCommand(id, R"({"box_size":[600,400],"box_title":"T"})")) << id;
  }
  EXPECT_TRUE(owner.titles.empty());
  EXPECT_TRUE(owner.ends.empty());
}

TEST_F(WebCommands, CommandFiveAnswersWhetherTheJumpRequestIsAnObjectAndChangesNothing) {
  TestWindow window(WS_POPUP, RECT{40, 40, 240, 140});
  WindowOwner owner(window.hwnd);
  WebCommandManager manager(&owner);
  const struct {
    const char* text;
    bool answer;
  } cases[] = {
      {R"({"url":"https://h/","jump_type":1,"box_size":[600,400],"box_title":"T"})", true},
      {R"({"url":5,"jump_type":"x","box_size":"big","box_title":[]})", true},
      {"{}", true},
      {"[1]", false},
      {"x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(manager.RunCommand(kWebCommandJump, c.text), c.answer) << c.text;
  EXPECT_PRED2(SameBox, manager.GetBoxParams(), BrowserBoxParams{});
  EXPECT_TRUE(owner.titles.empty());
  EXPECT_EQ(Narrow(WindowRect(window.hwnd)), Narrow(RECT{40, 40, 240, 140}));
}

TEST_F(WebCommands, CommandSixTitlesTheOwnerAndCentresItsBoxOverItsOwnerWindow) {
  TestWindow ownerWindow(WS_POPUP, RECT{100, 100, 500, 400});
  TestWindow dialog(WS_POPUP, RECT{0, 0, 200, 100}, ownerWindow.hwnd);
  WindowOwner owner(dialog.hwnd);
  WebCommandManager manager(&owner);
  // The frame of 34 makes 300 x 150 into 334 x 184. Left is 300 - 167 = 133 and top is 250 - 92 =
  // 158, and the work area must have room for the result.
  EXPECT_TRUE(manager.RunCommand(kWebCommandBox, R"({"box_size":[300,150],"box_title":"Title"})"));
  // 334 x 184 about the owner's centre (300, 250)
  EXPECT_EQ(Narrow(WindowRect(dialog.hwnd)), Narrow(RECT{133, 158, 467, 342}));
  EXPECT_EQ(owner.titles, std::vector<std::wstring>{L"Title"});
  EXPECT_PRED2(SameBox, manager.GetBoxParams(), BrowserBoxParams{}) << "the record is not changed";
}

TEST_F(WebCommands, CommandSixLeavesWhatItsTextDoesNotSet) {
  TestWindow ownerWindow(WS_POPUP, RECT{100, 100, 500, 400});
  // Differs from what centring would give: 200 x 100 centred over the owner would stand at (200,
  // 200).
  const RECT place{10, 20, 210, 120};
  // A size moves the window only with both sides above 0, and a title is set only when it is a
  // text that is not empty; the first case shows the title applied although its size is not.
  const struct {
    const char* text;
    bool answer;
    std::vector<std::wstring> titles;
  } cases[] = {
      {R"({"box_size":[300,0],"box_title":"T"})", true, {L"T"}},
      {R"({"box_size":[0,300]})", true, {}},
      {R"({"box_size":[-300,300]})", true, {}},
      {R"({"box_size":[300,"150"],"box_title":""})", true, {}},
      {R"({"box_title":7})", true, {}},
      {"x", false, {}},
      {"[300,150]", false, {}},
  };
  for (const auto& c : cases) {
    TestWindow dialog(WS_POPUP, place, ownerWindow.hwnd);
    WindowOwner owner(dialog.hwnd);
    WebCommandManager manager(&owner);
    EXPECT_EQ(manager.RunCommand(kWebCommandBox, c.text), c.answer) << c.text;
    EXPECT_EQ(Narrow(WindowRect(dialog.hwnd)), Narrow(place)) << c.text;
    EXPECT_EQ(owner.titles, c.titles) << c.text;
  }
  // No owner means no window and no title to set; the answer still only says that the text was an
  // object.
  WebCommandManager ownerless;
  EXPECT_TRUE(ownerless.RunCommand(kWebCommandBox, R"({"box_size":[300,150],"box_title":"T"})"));
}

TEST_F(WebCommands, CommandSixCentresOverTheWorkAreaWhenTheOwnerWindowIsMinimised) {
  TestWindow ownerWindow(WS_POPUP, RECT{100, 100, 500, 400});
  // A minimised window's rectangle no longer tells where it stood, so it is no use as a centre.
  ShowWindow(ownerWindow.hwnd, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(ownerWindow.hwnd));
  TestWindow dialog(WS_POPUP, RECT{0, 0, 200, 100}, ownerWindow.hwnd);
  WindowOwner owner(dialog.hwnd);
  WebCommandManager manager(&owner);
  EXPECT_TRUE(manager.RunCommand(kWebCommandBox, R"({"box_size":[300,150]})"));
  const RECT work = PrimaryWorkArea();
  // Half of the outer size goes to each side: on a 1920 x 1040 work area at the origin, x is 960 -
  // 167 = 793 and y is 520 - 92 = 428.
  const LONG x = (work.left + work.right) / 2 - 334 / 2, y = (work.top + work.bottom) / 2 - 184 / 2;
  EXPECT_EQ(Narrow(WindowRect(dialog.hwnd)), Narrow(RECT{x, y, x + 334, y + 184}));
}

TEST_F(WebCommands, CommandSixKeepsTheWindowInsideTheWorkArea) {
  const RECT work = PrimaryWorkArea();
  // An owner in the work area's corner: centred over it the box would reach past the corner.
  TestWindow ownerWindow(WS_POPUP, RECT{work.left, work.top, work.left + 100, work.top + 100});
  // The owner's centre is 50 in from the corner, so a centred 334 x 184 would start 117 to the
  // left of the corner and 42 above it; it is pushed back to the corner. The second box is clamped
  // to the room, and with its frame it fills the work area exactly.
  const struct {
    const char* text;
    RECT expected;
  } cases[] = {
      {R"({"box_size":[300,150]})", RECT{work.left, work.top, work.left + 334, work.top + 184}},
      {R"({"box_size":[100000,2147483647]})", work},
  };
  for (const auto& c : cases) {
    TestWindow dialog(WS_POPUP, RECT{0, 0, 200, 100}, ownerWindow.hwnd);
    WindowOwner owner(dialog.hwnd);
    WebCommandManager manager(&owner);
    EXPECT_TRUE(manager.RunCommand(kWebCommandBox, c.text));
    EXPECT_EQ(Narrow(WindowRect(dialog.hwnd)), Narrow(c.expected)) << c.text;
  }
}

TEST_F(WebCommands, CommandSixCentresAChildInItsParentsClientArea) {
  TestWindow parent(WS_POPUP, RECT{50, 50, 650, 550});
  // With the frame 200 x 100 is 234 x 134; about (300, 250) that starts at 300 - 117 = 183 and 250
  // - 67 = 183. The second box is larger than the parent and is cut to its client area.
  const struct {
    const char* text;
    RECT expected;  // in the parent's client area (600 x 500)
  } cases[] = {
      {R"({"box_size":[200,100]})", RECT{183, 183, 417, 317}},
      {R"({"box_size":[1000,1000]})", RECT{0, 0, 600, 500}},
  };
  for (const auto& c : cases) {
    TestWindow child(WS_CHILD, RECT{0, 0, 10, 10}, parent.hwnd);
    WindowOwner owner(child.hwnd);
    WebCommandManager manager(&owner);
    EXPECT_TRUE(manager.RunCommand(kWebCommandBox, c.text));
    RECT rc = WindowRect(child.hwnd);
    // Reads the rectangle as two points and takes them from the screen to the parent's client
    // area, where the expectations are.
    MapWindowPoints(nullptr, parent.hwnd, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(Narrow(rc), Narrow(c.expected)) << c.text;
  }
}

TEST_F(WebCommands, CommandEightPutsTheTextUpToItsFirstNulAsUnicodeTextAndAnswersFalse) {
  // The third text is built with its length of 5, as the literal alone would end at its NUL. A
  // byte that is not UTF-8 becomes U+FFFD.
  const struct {
    std::string text;
    std::wstring copied;
  } cases[] = {
      {"plain", L"plain"},
      {"\xe4\xb8\xad\xe6\x96\x87 \xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80", L"\u4e2d\u6587 \u00fc \u20ac \U0001F600"},
      {std::string("ab\0cd", 5), L"ab"},
      {"a\xff", L"a\ufffd"},
      {"", L""},
  };
  WebCommandManager manager;
  for (const auto& c : cases) {
    // A known text first: without it a command that copied nothing could pass, above all with the
    // empty text.
    SetClipboardTextDirectly(L"before");
    // False even when the copy succeeded, so the clipboard itself is what shows the result.
    EXPECT_FALSE(manager.RunCommand(kWebCommandCopy, c.text)) << c.text;
    EXPECT_EQ(ClipboardText(), c.copied) << c.text;
  }
  EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_F(WebCommands, CommandEightLeavesAClipboardThatAnotherWindowHoldsAsItWas) {
  SetClipboardTextDirectly(L"before");
  // held says whether the clipboard is taken, release lets it go again; without the pair the
  // command could run before or after the hold.
  std::promise<bool> held;
  std::promise<void> release;
  std::thread holder([&] {
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    const bool opened = window && OpenClipboard(window);
    // Set also when opening failed, or the test would wait for ever.
    held.set_value(opened);
    release.get_future().wait();
    if (opened) CloseClipboard();
    if (window) DestroyWindow(window);
  });
  const bool opened = held.get_future().get();
  WebCommandManager manager;
  const bool answer = manager.RunCommand(kWebCommandCopy, "new");
  // Released and joined before any ASSERT: one that returned earlier would destroy a joinable
  // thread, which ends the program.
  release.set_value();
  holder.join();
  ASSERT_TRUE(opened) << "the other window holds the clipboard";
  EXPECT_FALSE(answer);
  EXPECT_EQ(ClipboardText(), L"before");
  EXPECT_TRUE(host.messageBoxes.empty()) << "no box when the clipboard cannot be opened";
}

}  // namespace
