/*
 * Measures text on a render target made for the purpose and shortens it by trial. FitText puts the
 * ellipsis in, asks the given function for the width and drops one more character until the result
 * fits.
 */
#include "framework_host/text_measure.h"

#include "kit/app.h"
#include "kit/window.h"

using namespace SOUI;

HRESULT MeasureTextExtent(IRenderTarget* rt, const wchar_t* text, bool noFontSelected, SIZE* size) {
  if (!rt || !text || !size) return E_INVALIDARG;
  if (!rt->MeasureText(text, -1, size)) return E_FAIL;
  if (!noFontSelected) return S_OK;
  int wide = 0;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p > 0xFF) ++wide;
  }
  SIZE reference{};
  // Two wide units with a reference width of 16 take (2 * 16) >> 2 = 8 off. If the reference
  // cannot be measured, the width stays uncorrected.
  if (wide && rt->MeasureText(L"帅", 1, &reference)) size->cx -= (wide * reference.cx) >> 2;
  return S_OK;
}

WindowTextMeasurer::WindowTextMeasurer(SWindow* window) {
  SApplication* app = SApplication::getSingletonPtr();
  IRenderFactory* factory = app ? app->GetRenderFactory() : nullptr;
  if (!window || !factory || !factory->CreateRenderTarget(&rt_, 0, 0)) return;
  if (IFont* font = window->GetStyle().GetTextFont(0, window->GetScale())) {
    rt_->SelectObject(font);
    // Reading the font back shows whether the selection took effect; if not, ready_ stays false
    // and every Measure fails.
    if (rt_->GetCurrentObject(OT_FONT) != font) return;
  } else {
    noFont_ = true;
  }
  ready_ = true;
}

bool WindowTextMeasurer::Measure(const wchar_t* text, SIZE* size) const {
  return ready_ && SUCCEEDED(MeasureTextExtent(rt_, text, noFont_, size));
}

namespace {

// The length must not be 0, or length - 1 would wrap around; FitText checks for that first.
size_t CutAt(int mode, size_t length) {
  switch (static_cast<EllipsisAt>(mode)) {
    case EllipsisAt::kStart: return 0;
    case EllipsisAt::kMiddle: return (length - 1) / 2;
    default: return length - 1;
  }
}

}  // namespace

int FitText(const std::wstring& text, const std::wstring& ellipsis, int maxWidth, int mode,
            const std::function<int(const std::wstring&)>& widthOf, std::wstring* out) {
  if (mode < 0 || mode > 2 || text.size() < ellipsis.size()) return -1;
  const size_t n = text.size(), e = ellipsis.size();
  size_t at = mode == 0 ? 0 : mode == 1 ? (n - e) / 2 : n - e;
  std::wstring work = text;
  // The ellipsis first replaces as many characters as it has itself. At the end, "abcdefghij" with
  // "..." gives "abcdefg...", then "abcdef..."; in the middle, "abc...ghij", then "abc...hij".
  work.erase(at, e);
  for (;;) {
    std::wstring candidate = work;
    candidate.insert(at, ellipsis);
    const int width = widthOf(candidate);
    if (width < 0) return -1;
    if (width <= maxWidth) {
      *out = std::move(candidate);
      return width;
    }
    // Even the ellipsis alone was too wide; out is left unchanged.
    if (work.empty()) return -1;
    at = CutAt(mode, work.size());
    work.erase(at, 1);
  }
}
