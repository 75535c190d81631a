// Text measuring for framework windows: the width and height of a text in a window's normal-state
// font, and the fitting of a text into a width by putting an ellipsis in place of characters.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "kit/render.h"

namespace SOUI {
class SWindow;
}

// The text's extent on the target. With `noFontSelected` (the target draws with its default
// font), every code unit above 0xFF takes a quarter of the width of "帅" off the width. Failure: E_FAIL.
HRESULT MeasureTextExtent(SOUI::IRenderTarget* rt, const wchar_t* text, bool noFontSelected, SIZE* size);

// A target of the application's render factory with the window's normal-state font selected.
class WindowTextMeasurer {
 public:
  explicit WindowTextMeasurer(SOUI::SWindow* window);
  bool Ready() const { return ready_; }
  // Extent of the text; false on failure.
  bool Measure(const wchar_t* text, SIZE* size) const;

 private:
  SOUI::SAutoRefPtr<SOUI::IRenderTarget> rt_;
  bool noFont_ = false;
  bool ready_ = false;
};

// Where the ellipsis goes.
enum class EllipsisAt { kStart = 0, kMiddle = 1, kEnd = 2 };

// The text cut to fit `maxWidth` with the ellipsis at the position of the mode; the width of what is
// returned in `out`. -1 for a bad mode, a text shorter than the ellipsis, or when nothing fits.
int FitText(const std::wstring& text, const std::wstring& ellipsis, int maxWidth, int mode,
            const std::function<int(const std::wstring&)>& widthOf, std::wstring* out);
