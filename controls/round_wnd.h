// SRoundWnd ("roundWnd"): a plain window whose whole drawing (background, text, children) is cut to
// a rectangle with rounded corners. "cornerSize" is the corner radius (a layout size; 0, the
// default, keeps the corners square). The window draws into a surface of its own ("layeredWindow"
// on; "layeredWindow" "0" turns the rounding off) and cuts that surface when the kit commits it.
#pragma once

#include "kit/kit.h"

namespace SOUI {

class SRoundWnd : public SWindow {
  SOUI_CLASS_NAME(SWindow, L"roundWnd")
 public:
  // The colour of the mask's shape; only its opacity matters.
  static constexpr COLORREF kMaskColor = 0xFF99B3BA;

  SRoundWnd();
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  void OnCommitSurface(IRenderTarget* dst, LPCRECT rcDst, IRenderTarget* src, LPCRECT rcSrc, BYTE alpha) override;
  const SLayoutSize& GetCornerSize() const { return m_cornerSize; }

 protected:
  SLayoutSize m_cornerSize{0.f};
};

}  // namespace SOUI
