// The look of a window that its attributes set: background colour, text colours per state, font,
// text alignment, padding, cursor and alpha.
#pragma once

#include "kit/render.h"
#include "kit/units.h"

namespace SOUI {

struct SwndStyle {
  COLORREF m_crBg = CR_INVALID;
  COLORREF m_crText[4] = {RGBA(0, 0, 0, 255), CR_INVALID, CR_INVALID, CR_INVALID};  // normal, hover, push, disable
  SStringW m_strFont;  // font description; empty: the default font of the UI defaults
  UINT m_nTextAlign = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  SLayoutSize m_padding[4] = {SLayoutSize(0.f, SLayoutSize::px), SLayoutSize(0.f, SLayoutSize::px),
                              SLayoutSize(0.f, SLayoutSize::px), SLayoutSize(0.f, SLayoutSize::px)};
  SStringW m_strCursor;
  bool m_bDrawFocusRect = true;
  BYTE m_byAlpha = 0xFF;

  // Text colour of a state index (0 normal, 1 hover, 2 pushed, 3 disabled); unset ones use normal.
  COLORREF GetTextColor(int stateIndex) const;
  // The window's own font at a scale (owned by the font pool), or null when it sets none.
  IFont* GetTextFont(int stateIndex, int scale) const;
  CRect GetPadding(int scale) const;
  UINT GetTextAlign() const { return m_nTextAlign; }
  // Style attributes; E_FAIL when the name is not one of them.
  HRESULT SetAttribute(const SStringW& name, const SStringW& value);
};

// Font description "face:NAME,size:N,weight:N,bold:1,italic:1,underline:1,strike:1,adding:N" over a
// base font (adding: pixels added to the base size). False for a malformed description.
bool ParseFontDesc(const SStringW& text, const FontDesc& base, FontDesc& out);

}  // namespace SOUI
