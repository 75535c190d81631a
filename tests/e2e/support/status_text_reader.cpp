#include "status_text_reader.h"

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
  const std::string counts = std::to_string(differing) + " of " + std::to_string(textPixels) + " text pixels differ";
  if (!text.empty()) return Quoted(text) + " (" + counts + ")";
  if (nearest.empty()) return "nothing readable (the window kit draws no status line)";
  return "no known text (nearest " + Quoted(nearest) + ": " + counts + ")";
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

StatusReading StatusTextReader::Read(const Pixels& statusLine, double scale) {
  StatusReading reading;
  const Pictures& pictures = PicturesAt(static_cast<int>(scale * 100 + 0.5));
  if (pictures.empty.colors.empty()) return reading;
  int best = -1;
  for (size_t i = 0; i < pictures.texts.size(); ++i) {
    const int differing = DifferentPixels(statusLine, pictures.texts[i]);
    if (best < 0 || differing < reading.differing) {
      best = static_cast<int>(i);
      reading.differing = differing;
    }
  }
  if (best < 0) return reading;
  reading.nearest = status::kAll[best];
  reading.textPixels = DifferentPixels(pictures.empty, pictures.texts[best]);
  if (reading.textPixels > 0 && reading.differing * 10 <= reading.textPixels) reading.text = reading.nearest;
  return reading;
}

}  // namespace e2e
