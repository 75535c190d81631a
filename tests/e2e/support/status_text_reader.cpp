#include "status_text_reader.h"

#include <algorithm>

#include "app/soui_engine.h"
#include "main_layout.h"
#include "test_env.h"

using namespace SOUI;

namespace e2e {
namespace {

// The status line's place in pixels, rounded as the captures round it.
struct PixelRect {
  int left, top, right, bottom;
};
PixelRect StatusLinePixels(double scale) {
  const layout::Rect r = layout::kStatusLine;
  return {UnitsToPixels(r.x, scale), UnitsToPixels(r.y, scale), UnitsToPixels(r.x + r.w, scale),
          UnitsToPixels(r.y + r.h, scale)};
}

// The main layout drawn off-screen at `kitScale` with the status line showing `text` (hidden when
// null), cut to the status line's place.
Pixels DrawStatusLine(const wchar_t* text, int kitScale) {
  SHostWnd host(L"LAYOUT:xml_main_dlg");
  if (!host.LoadLayout()) return {};
  if (kitScale != 100) host.SetScale(kitScale);
  // The looks that show the status line hide the deploy button and the uninstall buttons, which
  // share its place.
  for (const wchar_t* name : {L"btn_vantor_deploy", L"vantor_btn_no_uninstall", L"vantor_btn_uninstall"}) {
    if (SWindow* w = host.FindChildByName(name)) w->SetVisible(FALSE);
  }
  SWindow* line = host.FindChildByName(L"txt_install_time");
  if (!line) return {};
  line->SetWindowText(text ? text : L"");
  line->SetVisible(text ? TRUE : FALSE);

  SAutoRefPtr<IRenderTarget> picture;
  if (!host.RenderOffscreen(&picture)) return {};
  const PixelRect r = StatusLinePixels(kitScale / 100.0);
  const CSize size = picture->GetSize();
  if (r.right > size.cx || r.bottom > size.cy) return {};
  Pixels out;
  out.width = r.right - r.left;
  out.height = r.bottom - r.top;
  out.colors.reserve(static_cast<size_t>(out.width) * out.height);
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const DWORD argb = picture->GetPixel(x, y);  // premultiplied: opaque pixels are as shown
      out.colors.push_back((argb >> 24) == 0xFF ? RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)
                                                : Pixels::kSeeThrough);
    }
  }
  return out;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string StatusReading::Describe() const {
  const auto name = [](const std::string& t) { return t.empty() ? std::string("no text") : Quoted(t); };
  const std::string counts = std::to_string(differing) + " of " + std::to_string(textPixels) +
                             " text pixels differ; next " + name(runnerUp) + ": " +
                             std::to_string(runnerUpDiffering - differing) + " of " + std::to_string(separating) +
                             " separating pixels side with the nearest";
  if (!text.empty()) return Quoted(text) + " (" + counts + ")";
  if (textPixels == 0 && nearest.empty() && separating == 0) return "nothing readable";
  return "no known text (nearest " + name(nearest) + ": " + counts + ")";
}

StatusTextReader::StatusTextReader() : engine_(std::make_unique<SOUIEngine>()) {
  SetUpWindowKit(*engine_, GetModuleHandleW(nullptr));
}

StatusTextReader::~StatusTextReader() = default;

const StatusTextReader::Pictures& StatusTextReader::PicturesAt(int kitScale) {
  auto found = pictures_.find(kitScale);
  if (found != pictures_.end()) return found->second;
  Pictures p;
  if (engine_->GetApplication()) {
    p.empty = DrawStatusLine(nullptr, kitScale);
    for (const char* text : status::kAll) p.texts.push_back(DrawStatusLine(testenv::Wide(text).c_str(), kitScale));
  }
  return pictures_.emplace(kitScale, std::move(p)).first->second;
}

Pixels StatusTextReader::Render(const char* text, double scale) {
  const int kitScale = static_cast<int>(scale * 100 + 0.5);
  if (!engine_->GetApplication()) return {};
  return DrawStatusLine(text ? testenv::Wide(text).c_str() : nullptr, kitScale);
}

StatusReading StatusTextReader::Read(const Pixels& statusLine, double scale) {
  StatusReading reading;
  const Pictures& pictures = PicturesAt(static_cast<int>(scale * 100 + 0.5));
  if (pictures.empty.colors.empty() || statusLine.colors.empty() || statusLine.width != pictures.empty.width ||
      statusLine.height != pictures.empty.height) {
    return reading;
  }
  // Candidates: the line without text (-1), then each known text.
  struct Candidate {
    int index;
    const Pixels* picture;
    int differing;
  };
  std::vector<Candidate> candidates{{-1, &pictures.empty, DifferentPixels(statusLine, pictures.empty)}};
  for (size_t i = 0; i < pictures.texts.size(); ++i) {
    candidates.push_back({static_cast<int>(i), &pictures.texts[i], DifferentPixels(statusLine, pictures.texts[i])});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.differing < b.differing; });
  const Candidate& best = candidates[0];
  const Candidate& next = candidates[1];
  const auto textOf = [](int index) { return index < 0 ? std::string() : std::string(status::kAll[index]); };
  reading.nearest = textOf(best.index);
  reading.differing = best.differing;
  reading.textPixels = DifferentPixels(pictures.empty, *best.picture);
  reading.runnerUp = textOf(next.index);
  reading.runnerUpDiffering = next.differing;
  reading.separating = DifferentPixels(*best.picture, *next.picture);
  // Only the pixels that separate the two pictures can side with one of them: a capture right in
  // between sides with neither, a clear one with the nearest by nearly all of them.
  const int siding = next.differing - best.differing;
  if (best.index >= 0 && reading.textPixels > 0 && best.differing * 10 <= reading.textPixels &&
      siding * 2 > reading.separating) {
    reading.text = reading.nearest;
  }
  return reading;
}

}  // namespace e2e
