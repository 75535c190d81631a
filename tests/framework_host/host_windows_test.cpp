// The host's window, layout and text operations on the real main window's tree.
#include <cwchar>

#include "host_fixture.h"
#include "kit/controls.h"

namespace {

using namespace SOUI;

// A window that keeps the last value set for each attribute.
class RecordingWindow : public SWindow {
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL loading) override {
    // Recorded as given, before the base class parses it, so the test sees the exact text the host
    // built.
    if (name == L"pos") pos = value;
    return SWindow::SetAttribute(name, value, loading);
  }
  SStringW pos;
};

// A text window of the main window's tree with a font of its own.
SWindow* TextWindow(MainDlg& dlg, const wchar_t* font) {
  SWindow* w = SApplication::getSingleton().CreateWindowByName(L"text");
  // The font is set before the window joins the tree. A null font leaves the window without one of
  // its own, which changes how its text is measured.
  if (font) w->SetAttribute(L"font", font, TRUE);
  dlg.GetRoot()->InsertChild(w);
  w->Release();  // the tree holds it
  return w;
}

TEST_F(HostTest, PositionTextsAreCutAt259Characters) {
  OpenInstaller();
  SAutoRefPtr<RecordingWindow> w;
  // Attach takes over the reference the new object starts with; assigning would add a second one
  // and leak the window.
  w.Attach(new RecordingWindow);
  const std::wstring tail(300, L'5');
  host()->SetWindowPosText(w, L"%d,%s", 1, tail.c_str());
  // Of the 302 formatted characters "1," and 257 of the fives remain.
  EXPECT_EQ(w->pos.GetLength(), 259);
  EXPECT_EQ(std::wstring(w->pos.c_str()).substr(0, 4), L"1,55");
  host()->SetWindowPosText(w, L"%d,%d,@%d,@%d", 10, 20, 30, 40);
  EXPECT_EQ(w->pos, L"10,20,@30,@40");
  // The null window is refused before anything is formatted into it.
  EXPECT_EQ(host()->SetWindowPosText(nullptr, L"1,1"), E_INVALIDARG);
}

TEST_F(HostTest, WindowClassesStayRegisteredWhileAnyUserHoldsThem) {
  OpenInstaller();
  struct Named : IObjectFactory {
    SObject* NewObject() const override { return new RecordingWindow; }
    const wchar_t* BaseClassName() const override { return L"window"; }
    SObjectInfo GetObjectInfo() const override { return {L"host_test_window", Window}; }
    IObjectFactory* Clone() const override { return new Named; }
  } named;
  SObjectFactoryMgr& kit = app()->GetObjectFactoryMgr();
  // The name and type the kit looks the factory up by; each HasFactory() check below uses the same
  // key.
  const SObjectInfo info = named.GetObjectInfo();
  EXPECT_TRUE(host()->RegisterWindowClass(&named));
  // False, but still counted as a second user. The count goes 1, 2, then 1 and 0 in the two
  // removals below, and only the removal that reaches 0 takes the class out of the kit and gives
  // true.
  EXPECT_FALSE(host()->RegisterWindowClass(&named)) << "the kit keeps the first registration";
  EXPECT_TRUE(kit.HasFactory(info));
  EXPECT_FALSE(host()->UnregisterWindowClass(&named));
  EXPECT_TRUE(kit.HasFactory(info)) << "one user still holds it";
  EXPECT_TRUE(host()->UnregisterWindowClass(&named));
  EXPECT_FALSE(kit.HasFactory(info));
  EXPECT_FALSE(host()->UnregisterWindowClass(&named)) << "not counted any more";
  EXPECT_FALSE(host()->RegisterWindowClass(nullptr));
}

TEST_F(HostTest, ChildrenAreCreatedFromALayoutResource) {
  OpenInstaller();
  SWindow* parent = TextWindow(*dlg, nullptr);
  // The layout's first window's children, or with skipWindow the root's children.
  SWindow* first = host()->CreateChildrenFromResource(L"LAYOUT:xml_messagebox", parent, false);
  ASSERT_NE(first, nullptr);
  // The call returns the first of the two children it added, not the parent.
  EXPECT_EQ(first->GetName(), L"main_lay");
  EXPECT_EQ(parent->GetChildrenCount(), 2);
  SWindow* next = host()->CreateChildrenFromResource(L"LAYOUT:xml_messagebox", parent, true);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetName(), L"ztmessagebox");
  // The first call added two children, so the single one from this call has index 2.
  EXPECT_EQ(next, parent->GetChild(2)) << "the first of the new children";
  // No name, a name that does not exist, and a resource that is not a layout.
  for (const wchar_t* bad : {L"", L"LAYOUT:no_such_layout", L"values:string"}) {
    EXPECT_EQ(host()->CreateChildrenFromResource(bad, parent, false), nullptr) << testing::PrintToString(std::wstring(bad));
  }
  EXPECT_EQ(host()->CreateChildrenFromResource(nullptr, parent, false), nullptr);
  // Still the two and the one from the good calls: a failed call leaves no partly built children
  // behind.
  EXPECT_EQ(parent->GetChildrenCount(), 3);
}

TEST_F(HostTest, WindowsMoveRelativeToTheirParentAndOnlyZtWindowsPassTheCheck) {
  OpenInstaller();
  SWindow* parent = TextWindow(*dlg, nullptr);
  const CRect placed(100, 50, 300, 250);
  parent->Move(&placed);
  SWindow* child = SApplication::getSingleton().CreateWindowByName(L"window");
  parent->InsertChild(child);
  child->Release();
  const RECT rc{10, 20, 60, 40};
  EXPECT_EQ(host()->MoveWindowInParent(child, &rc), 0);
  // The rectangle is shifted by the parent's corner (100, 50): 10 + 100 = 110 and 20 + 50 = 70,
  // while the size stays 50 x 20.
  EXPECT_EQ(child->GetWindowRect(), CRect(110, 70, 160, 90));
  EXPECT_EQ(host()->MoveWindowInParent(dlg->GetRoot(), &rc), E_INVALIDARG) << "no parent";
  EXPECT_EQ(host()->CheckZTWindow(child), E_INVALIDARG);
  EXPECT_EQ(host()->CheckZTWindow(nullptr), E_INVALIDARG);
}

TEST_F(HostTest, TextIsMeasuredInTheWindowsFont) {
  OpenInstaller();
  SWindow* small = TextWindow(*dlg, L"size:12");
  SWindow* large = TextWindow(*dlg, L"size:24");
  int hs = 0, hl = 0;
  const int ws = host()->MeasureText(small, L"Tallisko installer", &hs);
  const int wl = host()->MeasureText(large, L"Tallisko installer", &hl);
  EXPECT_GT(ws, 0);
  // Twice the font size should give about twice the width; asking for more than one and a half
  // times leaves room for rounding of the glyphs.
  EXPECT_GT(wl, ws * 3 / 2);
  EXPECT_GT(hl, hs);
  // The height pointer may be null when only the width is wanted.
  EXPECT_LT(host()->MeasureText(small, L"Tallisko", nullptr), ws);
  EXPECT_EQ(host()->MeasureText(small, nullptr, nullptr), -1);
  EXPECT_EQ(host()->MeasureText(nullptr, L"x", nullptr), -1);
}

TEST_F(HostTest, WithoutAFontOfItsOwnWideCharactersCountAQuarterNarrower) {
  OpenInstaller();
  SWindow* plain = TextWindow(*dlg, nullptr);
  SAutoRefPtr<IRenderTarget> rt;
  // Measures with the target's own default font, which is also what a window without a font gets.
  // That makes these raw widths comparable with the host's.
  ASSERT_TRUE(app()->GetRenderFactory()->CreateRenderTarget(&rt, 0, 0));
  SIZE reference{}, wide{}, narrow{};
  // The width of this one character is the unit for the deduction, whichever wide characters the
  // text holds.
  ASSERT_TRUE(rt->MeasureText(L"\u5E05", 1, &reference));
  ASSERT_TRUE(rt->MeasureText(L"ab\u4E2D\u6587\u5B57", -1, &wide));
  ASSERT_TRUE(rt->MeasureText(L"abc", -1, &narrow));
  // A quarter of the reference width goes for each of the three wide characters. They are summed
  // before the shift: with a reference of 15 that is 45 >> 2 = 11, not 3 * (15 >> 2) = 9.
  EXPECT_EQ(host()->MeasureText(plain, L"ab\u4E2D\u6587\u5B57", nullptr), wide.cx - ((3 * reference.cx) >> 2));
  EXPECT_EQ(host()->MeasureText(plain, L"abc", nullptr), narrow.cx) << "code units up to 0xFF count fully";
}

TEST_F(HostTest, TextIsFittedToAWidthWithAnEllipsis) {
  OpenInstaller();
  SWindow* w = TextWindow(*dlg, L"size:14");
  const std::wstring text = L"Tallisko installs into a folder of your choice";
  const int full = host()->MeasureText(w, text.c_str(), nullptr);
  // Keeps full - 10 above 30, so the relative widths below stay positive; a negative one would
  // mean the window's own width.
  ASSERT_GT(full, 40);
  struct Case {
    int mode;
    int maxWidth;  // relative to the full width when not above 0
    const wchar_t* ellipsis;
    int answer;  // 1: a fitted text, 0: the text unchanged with its width, -1: -1 and unchanged
  };
  // Widths of 0 and 1 leave no room even for the ellipsis. The last two already fit, so the mode
  // has nothing to cut.
  const Case cases[] = {
      {2, -10, nullptr, 1}, {0, -10, nullptr, 1}, {1, -10, nullptr, 1}, {2, -full / 2, L"~", 1},
      {3, -10, nullptr, -1}, {-1, -10, nullptr, -1}, {2, 0, nullptr, -1}, {2, 1, nullptr, -1},
      {2, full, nullptr, 0}, {0, full + 5, nullptr, 0},
  };
  for (const Case& c : cases) {
    // With a full width of 300, -10 becomes 290 and -full / 2 becomes 150; 0 and positive entries
    // are passed on as they are.
    const int maxWidth = c.maxWidth <= 0 && c.maxWidth != 0 ? full + c.maxWidth : c.maxWidth;
    // The host writes the result over the text, so each case gets a fresh copy with its
    // terminator.
    std::vector<wchar_t> buffer(text.begin(), text.end());
    buffer.push_back(L'\0');
    const int width = host()->FitTextToWidth(w, buffer.data(), maxWidth, c.ellipsis, c.mode);
    const std::wstring out(buffer.data());
    // A null ellipsis stands for three dots.
    const std::wstring dots = c.ellipsis ? c.ellipsis : L"...";
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " max " << maxWidth << " -> " << testing::PrintToString(out));
    if (c.answer < 0) {
      EXPECT_EQ(width, -1);
      EXPECT_EQ(out, text);
    } else if (c.answer == 0) {
      // Unlike the bare FitText helper, the host first checks whether the whole text fits and then
      // leaves it uncut.
      EXPECT_EQ(width, full);
      EXPECT_EQ(out, text);
    } else {
      EXPECT_GT(width, 0);
      EXPECT_LE(width, maxWidth);
      // The result may not outgrow the original, because it goes back into the caller's buffer.
      EXPECT_LE(out.size(), text.size());
      EXPECT_EQ(width, host()->MeasureText(w, out.c_str(), nullptr));
      const size_t at = out.find(dots);
      ASSERT_NE(at, std::wstring::npos);
      if (c.mode == 0) {
        EXPECT_EQ(at, 0u);
      }
      if (c.mode == 2) {
        EXPECT_EQ(at, out.size() - dots.size());
      }
      if (c.mode == 1) {
        EXPECT_GT(at, 0u);
        EXPECT_LT(at, out.size() - dots.size());
      }
      // What is kept is the text's own start and end around the ellipsis.
      EXPECT_EQ(text.compare(0, at, out, 0, at), 0);
      // For "abcdefghij" cut to "abc...hij" the ellipsis is at 3 and the tail has 9 - 3 - 3 = 3
      // characters, which must equal the last three of the text.
      const size_t tail = out.size() - at - dots.size();
      EXPECT_EQ(text.compare(text.size() - tail, tail, out, at + dots.size(), tail), 0);
    }
  }
  // A negative width means the window's own; a text shorter than the ellipsis cannot be cut.
  const CRect half(0, 0, full / 2, 20);
  w->Move(&half);
  std::vector<wchar_t> buffer(text.begin(), text.end());
  buffer.push_back(L'\0');
  const int width = host()->FitTextToWidth(w, buffer.data(), -1, nullptr, 2);
  EXPECT_GT(width, 0);
  EXPECT_LE(width, full / 2);
  wchar_t shortText[] = L"WW";
  // One pixel cannot hold the text, and its two characters are fewer than the three dots, so the
  // buffer is left alone.
  EXPECT_EQ(host()->FitTextToWidth(w, shortText, 1, nullptr, 2), -1);
  EXPECT_STREQ(shortText, L"WW");
}

TEST_F(HostTest, TheMainWindowIsShownHiddenActivatedAndClosedAsComponentOne) {
  OpenInstaller();
  // The flag false only hides the window, so it can be shown again below; true at the end destroys
  // it.
  EXPECT_EQ(host()->CloseComponent(1, false), S_OK);
  // Waits with messages being handled, as the window need not be hidden yet when the call returns.
  EXPECT_TRUE(kittest::PumpUntil([&] { return !IsWindowVisible(hwnd()); }));
  EXPECT_EQ(host()->ShowComponent(1, 0), S_OK);
  EXPECT_TRUE(IsWindowVisible(hwnd()));
  // Minimised first, so that activating has to restore it and not just bring it forward.
  ShowWindow(hwnd(), SW_MINIMIZE);
  EXPECT_TRUE(host()->ActivateMainWindow());
  EXPECT_FALSE(IsIconic(hwnd()));
  EXPECT_TRUE(IsWindowVisible(hwnd()));
  EXPECT_EQ(host()->CloseComponent(1, true), S_OK);
  EXPECT_TRUE(kittest::PumpUntil([&] { return !IsWindow(hwnd()); }));
  // The host object is still there after its window is gone and answers with no window.
  EXPECT_EQ(host()->GetMainWindow(nullptr), nullptr);
}

}  // namespace
