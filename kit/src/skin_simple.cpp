// "gradient", "colorrect" and the built-in check-box and radio marks.
#include "kit/skin.h"

namespace SOUI {

HRESULT SSkinGradient::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"colorFrom") return ParseColor(value, m_crFrom) ? S_FALSE : E_INVALIDARG;
  if (name == L"colorTo") return ParseColor(value, m_crTo) ? S_FALSE : E_INVALIDARG;
  if (name == L"vertical") { m_bVertical = ParseBool(value); return S_FALSE; }
  if (name == L"cornerRadius") return m_radius.Parse(value) ? S_FALSE : E_INVALIDARG;
  return ISkinObj::SetAttribute(name, value, bLoading);
}

void SSkinGradient::_DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) {
  // One radius serves both axes; it is turned into pixels at the skin's current scale on each
  // draw.
  int r = m_radius.toPixelSize(m_nScale);
  rt->GradientFill2(rc, POINT{r, r}, Colorized(m_crFrom), Colorized(m_crTo), m_bVertical, alpha);
}

HRESULT SSkinColorRect::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  static const wchar_t* const states[] = {L"normal", L"hover", L"pushdown", L"disable"};
  // The position in this name table is the state index that _DrawByIndex uses, so the order must
  // stay in step with m_crStates.
  for (int i = 0; i < 4; ++i) {
    if (name == states[i]) return ParseColor(value, m_crStates[i]) ? S_FALSE : E_INVALIDARG;
  }
  if (name == L"cornerRadius") return m_radius.Parse(value) ? S_FALSE : E_INVALIDARG;
  return ISkinObj::SetAttribute(name, value, bLoading);
}

void SSkinColorRect::_DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) {
  // A state without its own colour borrows the normal one; if that is unset too, nothing is
  // painted.
  COLORREF c = m_crStates[index] != CR_INVALID ? m_crStates[index] : m_crStates[0];
  if (c == CR_INVALID) return;
  int r = m_radius.toPixelSize(m_nScale);
  rt->FillSolidRoundRect(rc, POINT{r, r}, WithAlpha(Colorized(c), alpha));
}

SIZE SSkinSysMark::GetSkinSize() const { return SIZE{Scaled(16), Scaled(16)}; }

// The check bit is removed before the base mapping, which then sees just the interaction state.
// Kinds with 8 states keep their checked pictures 4 places further on, so a checked mark whose
// base index is 1 becomes 5.
int SSkinSysMark::State2Index(DWORD state) const {
  int index = ISkinObj::State2Index(state & ~DWORD(WndState_Check));
  return (GetStates() == 8 && (state & WndState_Check)) ? index + 4 : index;
}

// Builds a new mark of the same kind, with the name copied and the new scale set. There is no
// bitmap to convert, because marks are drawn from primitives sized at paint time.
ISkinObj* SSkinSysMark::Scale(int scale) {
  auto* skin = new SSkinSysMark(m_kind);
  skin->m_strName = m_strName;
  skin->m_nScale = scale;
  return skin;
}

void SSkinSysMark::_DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) {
  CRect box(*rc);
  bool radio = m_kind == Radio || m_kind == FocusRadio;
  if (m_kind == FocusCheckBox || m_kind == FocusRadio) {
    // A dotted frame around the mark.
    COLORREF c = WithAlpha(RGBA(0x40, 0x40, 0x40, 255), alpha);
    CRect top(box.left, box.top, box.right, box.top + 1), bottom(box.left, box.bottom - 1, box.right, box.bottom);
    CRect left(box.left, box.top, box.left + 1, box.bottom), right(box.right - 1, box.top, box.right, box.bottom);
    // Stepping by 2 while painting 1-pixel squares leaves gaps that form the dots: an edge 16
    // pixels wide gets 8 of them.
    for (int x = box.left; x < box.right; x += 2) {
      CRect a(x, top.top, x + 1, top.bottom), b(x, bottom.top, x + 1, bottom.bottom);
      rt->FillSolidRect(&a, c);
      rt->FillSolidRect(&b, c);
    }
    for (int y = box.top; y < box.bottom; y += 2) {
      CRect a(left.left, y, left.right, y + 1), b(right.left, y, right.right, y + 1);
      rt->FillSolidRect(&a, c);
      rt->FillSolidRect(&b, c);
    }
    // The focus kinds consist of the dotted frame alone, so the box and mark below are skipped.
    return;
  }
  static const COLORREF borders[4] = {RGBA(0x70, 0x70, 0x70, 255), RGBA(0x3C, 0x7F, 0xB1, 255),
                                      RGBA(0x2C, 0x62, 0x8B, 255), RGBA(0xB0, 0xB0, 0xB0, 255)};
  static const COLORREF faces[4] = {RGBA(0xFF, 0xFF, 0xFF, 255), RGBA(0xE5, 0xF1, 0xFB, 255),
                                    RGBA(0xCC, 0xE4, 0xF7, 255), RGBA(0xF0, 0xF0, 0xF0, 255)};
  // Undoes the layout from State2Index: the low two bits pick the colours and 4 or more means
  // checked, so index 6 is state 2, checked.
  int state = index & 3;
  bool checked = index >= 4;
  int w = box.Width(), h = box.Height();
  // Radii of half the width and height turn the rectangle into a circle or ellipse for radio
  // marks.
  POINT round = radio ? POINT{w / 2, h / 2} : POINT{Scaled(2), Scaled(2)};
  // The border is a full shape in the border colour; the smaller face painted over it leaves just
  // a ring visible, so this order matters.
  rt->FillSolidRoundRect(&box, round, WithAlpha(borders[state], alpha));
  CRect face = box;
  // Small scales could round the border down to nothing, so it is kept at least 1 pixel wide.
  int b = Scaled(1) < 1 ? 1 : Scaled(1);
  face.DeflateRect(b, b);
  POINT inner = radio ? POINT{face.Width() / 2, face.Height() / 2} : POINT{Scaled(1), Scaled(1)};
  rt->FillSolidRoundRect(&face, inner, WithAlpha(faces[state], alpha));
  if (checked) {
    CRect dot = box;
    // A quarter is taken off each side, so a 16 by 16 box gets a centred 8 by 8 mark.
    dot.DeflateRect(w / 4, h / 4);
    POINT r = radio ? POINT{dot.Width() / 2, dot.Height() / 2} : POINT{Scaled(1), Scaled(1)};
    // State 3 gets a grey mark in place of the blue one, matching its paler border and face.
    COLORREF mark = state == 3 ? RGBA(0xA0, 0xA0, 0xA0, 255) : RGBA(0x1E, 0x6F, 0xD0, 255);
    rt->FillSolidRoundRect(&dot, r, WithAlpha(mark, alpha));
  }
}

}  // namespace SOUI
