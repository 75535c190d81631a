// The path view off-screen: each marker kind, line widths and styles, opacity, its place, pictures
// from files, and the event with the length of its path.
#include <cstring>
#include <string>

#include "controls/path_view_ex.h"
#include "controls_fixture.h"
#include "test_env.h"

namespace {

using namespace SOUI;
using controlstest::InkBox;
using controlstest::IsAnyInk;
using kittest::PixelAt;

bool IsSolid(DWORD p) { return (p >> 24) >= 128; }

class ControlsPathView : public controlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // A transparent 200 x 200 parent; the 60 x 60 view is centred on its place.
    host = kittest::HostFromXml(R"(<SOUI width="200" height="200"><root>
        <SPathViewEx name="pv" size="60,60" offset="-0.5,-0.5" lineStyle="0"/>
      </root></SOUI>)");
    view = host->FindChildByName2<SPathViewEx>(L"pv");
    ASSERT_NE(view, nullptr);
    view->SubscribeEvent(EventPath::EventID, [this](EventArgs* e) {
      lengths.push_back(static_cast<EventPath*>(e)->fLength);
      return TRUE;
    });
  }
  SAutoRefPtr<IRenderTarget> Draw(const PathViewRecord& record, const wchar_t* png = nullptr) {
    view->UpdateFromRecord(record);
    return kittest::Render(*host, png);
  }
  // The window's centre as the painting computes it.
  CPoint Center() const {
    CRect rc = view->GetWindowRect();
    return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }
  // Writes a 200 x 100 picture, red on the left half and blue on the right, and gives its path in
  // the ANSI code page.
  std::string WritePicture(const wchar_t* name) {
    SAutoRefPtr<IRenderTarget> rt;
    EXPECT_TRUE(env->factory->CreateRenderTarget(&rt, 200, 100));
    CRect left(0, 0, 100, 100), right(100, 0, 200, 100);
    rt->FillSolidRect(&left, RGBA(255, 0, 0, 255));
    rt->FillSolidRect(&right, RGBA(0, 0, 255, 255));
    std::wstring path = testenv::OutDir() + L"\\" + name;
    EXPECT_TRUE(SaveRenderTargetToPng(rt, path.c_str()));
    char ansi[MAX_PATH * 2] = {};
    WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, ansi, sizeof(ansi), nullptr, nullptr);
    return ansi;
  }
  static PathViewRecord Picture(const std::string& path, int size) {
    PathViewRecord r;
    r.kind = PathViewRecord::Picture;
    r.size = size;
    strncpy(r.picturePath, path.c_str(), sizeof(r.picturePath));
    return r;
  }

  std::unique_ptr<SHostWnd> host;
  SPathViewEx* view = nullptr;
  std::vector<float> lengths;
};

TEST_F(ControlsPathView, TheDefaultRecordIsAWhitePlusSignOf25Pixels) {
  view->SetAttribute(L"lineStyle", L"1", FALSE);  // the class default: dashes
  auto rt = Draw(PathViewRecord(), L"path_view_default");
  CPoint c = Center();
  EXPECT_EQ(c, CPoint(100, 100));
  EXPECT_EQ(PixelAt(rt, c.x, c.y).a, 255) << "the arms meet at the centre";
  EXPECT_TRUE(kittest::IsColor(rt, c.x + 4, c.y, 255, 255, 255)) << "opaque white";
  // Arms of 12.5 pixels, 3 wide: the ink spans 25 pixels each way (the end pixels half covered) and 4
  // rows across (two of them half covered, as the line's edges fall on the middle of pixels).
  CRect ink = InkBox(rt, CRect(0, 0, 200, 200), IsSolid);
  EXPECT_EQ(ink, CRect(c.x - 13, c.y - 13, c.x + 13, c.y + 13));
  EXPECT_EQ(InkBox(rt, CRect(c.x + 3, 0, c.x + 4, 200), IsAnyInk), CRect(c.x + 3, c.y - 2, c.x + 4, c.y + 2));
  EXPECT_FALSE(IsAnyInk(rt->GetPixel(c.x + 5, c.y + 5))) << "nothing between the arms";
  // Dashes 9 pixels long with gaps of 3, from where each stroke starts: the centre for the horizontal
  // arms, the outer end for the vertical ones.
  EXPECT_EQ(PixelAt(rt, c.x + 8, c.y).a, 255);
  EXPECT_EQ(PixelAt(rt, c.x + 10, c.y).a, 0) << "the gap of the dashes";
  EXPECT_EQ(PixelAt(rt, c.x + 12, c.y).a, 128) << "the half pixel after the gap";
  EXPECT_EQ(PixelAt(rt, c.x, c.y - 10).a, 255);
  EXPECT_EQ(PixelAt(rt, c.x, c.y - 3).a, 0) << "the vertical arm's gap, next to the centre";
  EXPECT_EQ(lengths, std::vector<float>{0.f}) << "nothing was drawn before the first record";
  view->UpdateFromRecord(PathViewRecord());
  ASSERT_EQ(lengths.size(), 2u);
  EXPECT_FLOAT_EQ(lengths[1], 50.f) << "four arms of 12.5 drawn last";
}

TEST_F(ControlsPathView, PenStylesAndLineWidths) {
  struct Case {
    int style, width;
    int gapAt;  // a pixel of the arm without ink, counted from the centre (0: none)
  } cases[] = {{0, 1, 0}, {0, 3, 0}, {0, 4, 0}, {0, 7, 0}, {1, 2, 7}, {1, 3, 10}, {2, 2, 2}, {2, 2, 3}};
  for (const Case& c : cases) {
    view->SetAttribute(L"lineStyle", std::to_wstring(c.style).c_str(), FALSE);
    PathViewRecord r;
    r.size = 40;
    r.lineWidth = c.width;
    std::wstring name = L"path_view_style" + std::to_wstring(c.style) + L"_width" + std::to_wstring(c.width);
    auto rt = Draw(r, name.c_str());
    CPoint ctr = Center();
    int covered = 0;  // the ink across the arm, in pixels
    for (int y = ctr.y - 10; y < ctr.y + 10; ++y) covered += PixelAt(rt, ctr.x + 5, y).a;
    EXPECT_NEAR(covered / 255.0, c.width, 0.05) << name;
    EXPECT_TRUE(IsAnyInk(rt->GetPixel(ctr.x + 5, ctr.y))) << name << ": dashes and dots start at the centre";
    if (c.gapAt) EXPECT_EQ(PixelAt(rt, ctr.x + c.gapAt, ctr.y).a, 0) << name;
  }
}

TEST_F(ControlsPathView, EachKindDrawsItsMarker) {
  struct Case {
    const wchar_t* png;
    int kind, size, gap, dot, width;
    std::vector<POINT> ink, empty;  // offsets from the centre
    float length;                   // of the path drawn
  } cases[] = {
      {L"path_view_gap", 0, 30, 10, 0, 2, {{6, 0}, {14, 0}, {0, -14}}, {{0, 0}, {3, 0}, {0, 3}, {16, 0}}, 40.f},
      {L"path_view_gap_dot", 0, 30, 10, 4, 2, {{0, 0}, {1, 0}, {-2, 0}, {0, -2}, {8, 0}}, {{3, 0}, {-4, 0}}, 40.f},
      {L"path_view_gap_equals_size", 0, 10, 10, 0, 2, {}, {{0, 0}, {3, 0}, {5, 0}}, 50.f},
      {L"path_view_dot", 1, 10, 0, 0, 3, {{0, 0}, {4, 0}, {-5, 0}, {0, 4}, {3, 3}}, {{6, 0}, {0, -6}, {4, 4}}, 50.f},
      {L"path_view_dot1", 1, 1, 0, 0, 3, {{0, 0}}, {{1, 0}, {-1, 0}, {0, 1}}, 50.f},
      {L"path_view_circle", 2, 20, 0, 0, 2, {{10, 0}, {-10, 0}, {0, 9}, {7, 7}}, {{0, 0}, {5, 0}, {13, 0}}, 62.83f},
      {L"path_view_circle_dot", 2, 20, 0, 6, 2, {{0, 0}, {2, 0}, {10, 0}}, {{5, 0}}, 62.83f},
      {L"path_view_unknown_kind", 7, 20, 0, 6, 2, {}, {{0, 0}, {10, 0}}, 50.f},
  };
  for (const Case& c : cases) {
    // The default cross-hair first (a path of 50): a kind that draws no path leaves it.
    Draw(PathViewRecord());
    PathViewRecord r;
    r.kind = c.kind;
    r.size = c.size;
    r.innerGap = c.gap;
    r.centerDotSize = c.dot;
    r.lineWidth = c.width;
    r.color = RGBA(0, 200, 0, 255);
    auto rt = Draw(r, c.png);
    CPoint ctr = Center();
    for (POINT p : c.ink) {
      EXPECT_TRUE(IsSolid(rt->GetPixel(ctr.x + p.x, ctr.y + p.y))) << c.png << " at " << p.x << "," << p.y;
    }
    for (POINT p : c.empty) {
      EXPECT_FALSE(IsAnyInk(rt->GetPixel(ctr.x + p.x, ctr.y + p.y))) << c.png << " at " << p.x << "," << p.y;
    }
    CRect ink = InkBox(rt, CRect(0, 0, 200, 200), IsAnyInk);
    if (c.ink.empty()) EXPECT_EQ(ink, CRect()) << c.png;
    if (!c.ink.empty()) EXPECT_NEAR(PixelAt(rt, ctr.x + c.ink[0].x, ctr.y + c.ink[0].y).g, 200, 6) << c.png;
    view->UpdateFromRecord(r);
    EXPECT_NEAR(lengths.back(), c.length, 0.01f) << c.png;
  }
}

TEST_F(ControlsPathView, OpacityAndPlaceComeFromTheRecord) {
  struct Case {
    int opacity, alpha;
  } opacities[] = {{100, 255}, {50, 127}, {0, 0}, {150, 255}, {-20, 0}};
  for (const Case& c : opacities) {
    PathViewRecord r;
    r.opacity = c.opacity;
    auto rt = Draw(r);
    EXPECT_EQ(view->GetAlpha(), c.alpha) << c.opacity;
    EXPECT_NEAR(PixelAt(rt, Center().x + 4, Center().y).a, c.alpha, 1) << c.opacity;
  }
  PathViewRecord r;
  r.x = 15;
  r.y = 20;
  Draw(r, L"path_view_moved");
  EXPECT_EQ(Center(), CPoint(115, 80)) << "x to the right, y up";
  EXPECT_EQ(view->GetRecord().y, 20);
  r.x = -30;
  r.y = -5;
  Draw(r);
  EXPECT_EQ(Center(), CPoint(70, 105));
}

TEST_F(ControlsPathView, PicturesComeFromFilesScaledToTheRecordsSize) {
  const std::string file = WritePicture(L"path_view_picture_source.png");
  struct Case {
    int kind, size;
    CSize picture;
  } cases[] = {{3, 50, CSize(50, 25)}, {4, 50, CSize(50, 25)}, {3, 200, CSize(200, 100)}, {3, 100, CSize(100, 50)}};
  for (const Case& c : cases) {
    PathViewRecord r = Picture(file, c.size);
    r.kind = c.kind;
    std::wstring png = L"path_view_picture" + std::to_wstring(c.kind) + L"_" + std::to_wstring(c.size);
    auto rt = Draw(r, png.c_str());
    ASSERT_NE(view->GetPicture(), nullptr) << png;
    EXPECT_EQ(CSize(view->GetPicture()->Width(), view->GetPicture()->Height()), c.picture) << png;
    CPoint ctr = Center();
    CRect window = view->GetWindowRect();
    CRect expected(CPoint(window.left + (window.Width() - c.picture.cx) / 2, window.top + (window.Height() - c.picture.cy) / 2),
                   c.picture);
    CRect shown;
    shown.IntersectRect(expected, window);
    EXPECT_EQ(InkBox(rt, CRect(0, 0, 200, 200), IsAnyInk), shown) << png << ": centred, cut by the window";
    EXPECT_TRUE(kittest::IsColor(rt, ctr.x - 3, ctr.y, 255, 0, 0, 8)) << png;
    EXPECT_TRUE(kittest::IsColor(rt, ctr.x + 3, ctr.y, 0, 0, 255, 8)) << png;
  }
  // A record of another kind keeps the picture; one whose file is missing leaves none.
  PathViewRecord dot;
  dot.kind = PathViewRecord::Dot;
  Draw(dot);
  EXPECT_NE(view->GetPicture(), nullptr);
  PathViewRecord missing = Picture(file + ".missing", 50);
  auto rt = Draw(missing, L"path_view_picture_missing");
  EXPECT_EQ(view->GetPicture(), nullptr);
  EXPECT_EQ(InkBox(rt, CRect(0, 0, 200, 200), IsAnyInk), CRect());
  // A size that leaves less than a pixel draws nothing.
  Draw(Picture(file, 0));
  EXPECT_EQ(view->GetPicture(), nullptr);
}

TEST_F(ControlsPathView, APicturePathFillingAllItsBytesIsReadUpToThem) {
  // A path of exactly 260 bytes with no terminator: "<folder>\.\.\...\picture.png". What follows it
  // in the record (the opacity, 100: "d") is not part of it.
  std::string dir = WritePicture(L"path_view_picture_probe.png");
  dir.resize(dir.rfind('\\'));
  // A file name whose length leaves an even count of bytes for the "\." steps.
  std::wstring name = L"path_view_picture_full.png";
  if ((260 - dir.size() - 1 - name.size()) % 2) name = L"path_view_picture_full_.png";
  const std::string file = WritePicture(name.c_str());
  ASSERT_LT(file.size(), 250u);
  std::string path = dir;
  while (path.size() + 1 + name.size() < 260) path += "\\.";
  path += file.substr(dir.size());
  ASSERT_EQ(path.size(), 260u);
  PathViewRecord r = Picture(path, 50);
  memcpy(r.picturePath, path.data(), sizeof(r.picturePath));
  Draw(r, L"path_view_picture_full_path");
  ASSERT_NE(view->GetPicture(), nullptr);
  EXPECT_EQ(view->GetPicture()->Width(), 50);
}

TEST_F(ControlsPathView, AttributesAreStoredForLayouts) {
  EXPECT_EQ(view->GetLineStyle(), 0);
  SPathViewEx fresh;
  EXPECT_EQ(fresh.GetLineWidth(), 2);
  EXPECT_EQ(fresh.GetLineStyle(), 1);
  EXPECT_EQ(fresh.GetLineColor(), 0xFF0000FFu);
  EXPECT_EQ(fresh.GetFrameSize(), 9);
  EXPECT_EQ(fresh.GetCornerRadius(), 0.f);
  EXPECT_EQ(fresh.GetRecord().size, 25);
  EXPECT_TRUE(fresh.GetEventSet()->isEventPresent(EventPath::EventID));
  struct Case {
    const wchar_t *name, *value;
    HRESULT hr;
  } cases[] = {{L"LINEWIDTH", L"0x10", S_OK}, {L"lineColor", L"#00FF0080", S_OK}, {L"lineColor", L"", E_FAIL},
               {L"frameSize", L"12", S_OK},   {L"cornerRadius", L"2.5", S_OK},     {L"lineStyle", L"dash", E_INVALIDARG}};
  for (const Case& c : cases) EXPECT_EQ(fresh.SetAttribute(c.name, c.value, FALSE), c.hr) << c.name << "=" << c.value;
  EXPECT_EQ(fresh.GetLineWidth(), 16);
  EXPECT_EQ(fresh.GetLineColor(), RGBA(0, 255, 0, 0x80)) << "an empty colour changes nothing";
  EXPECT_EQ(fresh.GetFrameSize(), 12);
  EXPECT_EQ(fresh.GetCornerRadius(), 2.5f);
  EXPECT_EQ(fresh.GetLineStyle(), 1);
  // The record's line width, halved, rounds the circle's corners.
  PathViewRecord r;
  r.lineWidth = 5;
  view->UpdateFromRecord(r);
  EXPECT_EQ(view->GetCornerRadius(), 2.5f);
}

}  // namespace
