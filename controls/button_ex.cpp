// SButtonEx: attributes, sizes and the face painting.
#include "controls/button_ex.h"

#include <algorithm>

#include "controls/enum_attribute.h"

namespace SOUI {
namespace {

// FindEnumValue turns a position in this table straight into a DrawMode, so the names must stay in
// the order of that enum's values: "vertTextIcon" is at position 2, the value of VertTextIcon.
const wchar_t* const kDrawModes[] = {L"freeDraw", L"vertIconText", L"vertTextIcon", L"horzIconText", L"horzTextIcon"};

}  // namespace

SButtonEx::SButtonEx() { m_bClipClient = true; }

SButtonEx::~SButtonEx() {
  if (m_hIcon) DestroyIcon(m_hIcon);
}

HRESULT SButtonEx::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name.CompareNoCase(L"pushOffset") == 0 || name.CompareNoCase(L"iconPos") == 0 ||
      name.CompareNoCase(L"textPos") == 0) {
    // Each target is the first of two adjacent sizes, x and then y, the order in which ToPixels
    // reads them back.
    SLayoutSize* target = name.CompareNoCase(L"pushOffset") == 0 ? m_pushOffset
                          : name.CompareNoCase(L"iconPos") == 0  ? m_iconPos
                                                                 : m_textPos;
    if (!ParseLayoutSize2(value, target)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"icon") == 0) {
    m_icon.Set(value, GetScale());
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"iconIndex") == 0) {
    // Parsed into a local first, so a malformed value is refused while the button keeps its
    // previous frame.
    int index = 0;
    if (!ParseInt(value, index)) return E_INVALIDARG;
    m_iconIndex = index;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"drawMode") == 0) {
    // Unlike the attribute names, the mode is matched letter for letter: "HorzIconText" gives -1,
    // and the call fails with the old mode still in place.
    int mode = FindEnumValue(value, kDrawModes);
    if (mode < 0) return E_FAIL;
    m_drawMode = static_cast<DrawMode>(mode);
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  if (name.CompareNoCase(L"sepSize") == 0) {
    if (!m_sepSize.Parse(value)) return E_INVALIDARG;
    return AfterAttribute(name, value, bLoading, S_FALSE);
  }
  return SButton::SetAttribute(name, value, bLoading);
}

void SButtonEx::OnScaleChanged(int scale) {
  SButton::OnScaleChanged(scale);
  m_icon.OnScaleChanged(scale);
}

// The size is kept as a layout size and becomes pixels only in CalcIconSize, so the icon follows
// later scale changes. Passing null brings the skin back, because measuring and drawing both test
// the handle first.
HICON SButtonEx::SetIconHandle(HICON icon, int size) {
  HICON old = m_hIcon;
  m_hIcon = icon;
  m_iconSize = SLayoutSize(static_cast<float>(size));
  return old;
}

// Hiding stops only the drawing. CalcIconSize does not look at this flag, so the text stays where
// it was and no new layout is needed.
void SButtonEx::SetIconShown(bool shown) {
  m_bIconShown = shown;
  Invalidate();
}

CSize SButtonEx::CalcIconSize() const {
  if (m_hIcon) {
    int side = m_iconSize.toPixelSize(GetScale());
    return CSize(side, side);
  }
  return SkinSizeAtScale(m_icon, GetScale());
}

CSize SButtonEx::TextExtent(IRenderTarget* rt) const {
  SIZE sz{0, 0};
  if (rt && !m_text.shown.IsEmpty()) rt->MeasureText(m_text.shown.c_str(), m_text.shown.GetLength(), &sz);
  return CSize(sz);
}

// For HorzIconText with a 32 x 32 icon, a 60 x 16 text, a gap of 5 and padding of 4 on every side,
// the content is 97 x 32 and the result 105 x 40. The gap is counted even when the text is empty.
CSize SButtonEx::CalcContentSize(IRenderTarget* rt) const {
  int scale = GetScale();
  CSize icon = CalcIconSize(), text = TextExtent(rt);
  int sep = m_sepSize.toPixelSize(scale);
  CSize content;
  switch (m_drawMode) {
    case FreeDraw: {
      CPoint textPos = GetTextPos(), iconPos = GetIconPos();
      // Free positions start at the content's corner, so the size reaches to the farthest right
      // and bottom edges: a text 60 wide at x 40 beside an icon 32 wide at x 0 needs 100.
      content = CSize(std::max(textPos.x + text.cx, iconPos.x + icon.cx), std::max(textPos.y + text.cy, iconPos.y + icon.cy));
      break;
    }
    case HorzIconText:
    case HorzTextIcon:
      content = CSize(sep + text.cx + icon.cx, std::max(text.cy, icon.cy));
      break;
    case VertIconText:
    case VertTextIcon:
      content = CSize(std::max(text.cx, icon.cx), sep + text.cy + icon.cy);
      break;
  }
  CRect pad = m_style.GetPadding(scale);
  content.cx += pad.left + pad.right;
  content.cy += pad.top + pad.bottom;
  return content;
}

CSize SButtonEx::QueryContentSize() {
  IRenderFactory* factory = GetRenderFactory();
  SAutoRefPtr<IRenderTarget> rt;
  // The 1 x 1 target exists only to measure with. Without it the text counts as 0 x 0, and icon,
  // gap and padding still give a size.
  if (!factory || !factory->CreateRenderTarget(&rt, 1, 1)) return CalcContentSize(nullptr);
  IFont* font = m_style.GetTextFont(0, GetScale());
  SApplication* app = SApplication::getSingletonPtr();
  // A style without a font of its own falls back to the application's font at the same scale.
  if (!font && app) font = app->GetFont(SStringW(), GetScale());
  if (font) rt->SelectObject(font);
  return CalcContentSize(rt);
}

void SButtonEx::DrawIconPart(IRenderTarget* rt, const CRect& rc) {
  if (!m_bIconShown) return;
  if (m_hIcon) {
    HDC dc = rt->GetDC();
    DrawIconEx(dc, rc.left, rc.top, m_hIcon, rc.Width(), rc.Height(), 0, nullptr, DI_NORMAL);
    rt->ReleaseDC(dc);
    return;
  }
  if (!m_icon) return;
  int frame = m_iconIndex;
  if (frame == -1) frame = StateIndex();
  m_icon->DrawByIndex(rt, &rc, frame);
}

void SButtonEx::OnPaint(IRenderTarget* rt) {
  SPainter painter;
  BeforePaint(rt, painter);
  CRect rc = GetClientRect();
  DrawButtonSkin(rt, rc);
  int scale = GetScale();
  // The background is already drawn at this point, so the offset moves only the icon and the text.
  if (m_dwState & (WndState_PushDown | WndState_Check)) rc.OffsetRect(GetPushOffset());
  rc.DeflateRect(m_style.GetPadding(scale));
  const int L = rc.left, T = rc.top, W = rc.Width(), H = rc.Height();

  CSize icon = CalcIconSize(), text = TextExtent(rt), content = CalcContentSize(rt);
  CRect pad = m_style.GetPadding(scale);
  // CalcContentSize includes the padding, but rc has already lost it. It is taken off here so that
  // the block is centred by its own size.
  content.cx -= pad.left + pad.right;
  content.cy -= pad.top + pad.bottom;
  const int sep = m_sepSize.toPixelSize(scale);

  CPoint iconAt, textAt;
  switch (m_drawMode) {
    case FreeDraw:
      iconAt = CPoint(L, T) + GetIconPos();
      textAt = CPoint(L, T) + GetTextPos();
      break;
    case VertIconText:
      // With H 60, an icon 32 high, a text 16 high and a gap of 5, the block is 53 high: the icon
      // starts at T + 3 and the text at T + 40.
      iconAt = CPoint(L + (W - icon.cx) / 2, T + (H - content.cy) / 2);
      textAt = CPoint(L + (W - text.cx) / 2, iconAt.y + icon.cy + sep);
      break;
    case VertTextIcon:
      textAt = CPoint(L + (W - text.cx) / 2, T + (H - content.cy) / 2);
      iconAt = CPoint(L + (W - icon.cx) / 2, textAt.y + text.cy + sep);
      break;
    case HorzIconText:
      iconAt = CPoint(L + (W - content.cx) / 2, T + (H - icon.cy) / 2);
      textAt = CPoint(iconAt.x + icon.cx + sep, T + (H - text.cy) / 2);
      break;
    case HorzTextIcon:
      textAt = CPoint(L + (W - content.cx) / 2, T + (H - text.cy) / 2);
      iconAt = CPoint(textAt.x + text.cx + sep, T + (H - icon.cy) / 2);
      break;
  }
  // The order of drawing follows the order of the mode's name.
  bool iconFirst = m_drawMode == FreeDraw || m_drawMode == VertIconText || m_drawMode == HorzIconText;
  auto drawIcon = [&] { DrawIconPart(rt, CRect(iconAt, icon)); };
  auto drawText = [&] {
    if (!m_text.shown.IsEmpty()) rt->TextOut(textAt.x, textAt.y, m_text.shown.c_str(), m_text.shown.GetLength());
  };
  // The part drawn second lies on top where the two overlap, as they can in freeDraw.
  if (iconFirst) { drawIcon(); drawText(); }
  else { drawText(); drawIcon(); }
  AfterPaint(rt, painter);
}

}  // namespace SOUI
