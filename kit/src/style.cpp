/*
 * Keeps a window's visual style and fills it from text attributes. SetAttribute validates a value
 * and stores it, while the getters resolve it later for a given state or scale. Padding stays in
 * layout units and the font stays as text, so one style can serve several scales. ParseFontDesc,
 * the parser of font text, is also used here to refuse a bad font before it is stored.
 */
#include "kit/style.h"

#include "kit/app.h"

namespace SOUI {

COLORREF SwndStyle::GetTextColor(int stateIndex) const {
  // Out-of-range states use the normal colour, as do states whose own colour is unset.
  if (stateIndex < 0 || stateIndex > 3) stateIndex = 0;
  return m_crText[stateIndex] != CR_INVALID ? m_crText[stateIndex] : m_crText[0];
}

IFont* SwndStyle::GetTextFont(int stateIndex, int scale) const {
  if (m_strFont.IsEmpty()) return nullptr;
  SApplication* app = SApplication::getSingletonPtr();
  return app ? app->GetFont(m_strFont, scale) : nullptr;
}

CRect SwndStyle::GetPadding(int scale) const {
  return CRect(m_padding[0].toPixelSize(scale), m_padding[1].toPixelSize(scale), m_padding[2].toPixelSize(scale),
               m_padding[3].toPixelSize(scale));
}

HRESULT SwndStyle::SetAttribute(const SStringW& name, const SStringW& value) {
  if (name == L"colorBkgnd") return ParseColor(value, m_crBg) ? S_OK : E_INVALIDARG;
  static const wchar_t* const textColors[] = {L"colorText", L"colorTextHover", L"colorTextPush", L"colorTextDisable"};
  for (int i = 0; i < 4; ++i) {
    if (name == textColors[i]) return ParseColor(value, m_crText[i]) ? S_OK : E_INVALIDARG;
  }
  if (name == L"font") {
    // The parsed result is thrown away; parsing is just a check, and the text is kept for
    // GetTextFont to look up at the scale it is asked for.
    FontDesc probe;
    if (!ParseFontDesc(value, FontDesc(), probe)) return E_INVALIDARG;
    m_strFont = value;
    return S_OK;
  }
  if (name == L"align") {
    // DT_LEFT is 0, so 0 cannot mark an unknown word; 0xFFFF does that instead.
    UINT h = value == L"left" ? DT_LEFT : value == L"center" ? DT_CENTER : value == L"right" ? DT_RIGHT : 0xFFFF;
    if (h == 0xFFFF) return E_FAIL;
    // Both bits are cleared first, otherwise switching from right to center would leave the two
    // flags set together.
    m_nTextAlign = (m_nTextAlign & ~(DT_CENTER | DT_RIGHT)) | h;
    return S_OK;
  }
  if (name == L"valign") {
    UINT v = value == L"top" ? DT_TOP : value == L"middle" ? DT_VCENTER : value == L"bottom" ? DT_BOTTOM : 0xFFFF;
    if (v == 0xFFFF) return E_FAIL;
    m_nTextAlign = (m_nTextAlign & ~(DT_VCENTER | DT_BOTTOM)) | v;
    return S_OK;
  }
  if (name == L"multiLines") {
    // Clearing both flags before setting one keeps single-line and word-break mutually exclusive.
    m_nTextAlign &= ~(DT_SINGLELINE | DT_WORDBREAK);
    m_nTextAlign |= ParseBool(value) ? DT_WORDBREAK : DT_SINGLELINE;
    return S_OK;
  }
  if (name == L"dotted") {
    m_nTextAlign = ParseBool(value) ? (m_nTextAlign | DT_END_ELLIPSIS) : (m_nTextAlign & ~DT_END_ELLIPSIS);
    return S_OK;
  }
  if (name == L"padding") return ParseLayoutSize4(value, m_padding) ? S_OK : E_INVALIDARG;
  if (name == L"cursor") { m_strCursor = value; return S_FALSE; }
  if (name == L"drawFocusRect") { m_bDrawFocusRect = ParseBool(value); return S_OK; }
  if (name == L"alpha") {
    int a = 0;
    if (!ParseInt(value, a) || a < 0 || a > 255) return E_INVALIDARG;
    m_byAlpha = static_cast<BYTE>(a);
    return S_OK;
  }
  return E_FAIL;
}

// Reads "key:value" items on top of base, so keys left out keep the base values. Work happens in a
// copy and out is written just on success; an unknown key or a bad number fails the whole text.
bool ParseFontDesc(const SStringW& text, const FontDesc& base, FontDesc& out) {
  FontDesc f = base;
  int adding = 0;
  for (const SStringW& item : SplitString(text, L',')) {
    int colon = item.Find(L':');
    // Refuses an item with no colon as well as one with an empty key.
    if (colon <= 0) return false;
    SStringW key = item.Left(colon), val = item.Mid(colon + 1);
    key.Trim();
    val.Trim();
    int n = 0;
    // The face is handled before ParseInt because its value is text; the remaining keys take
    // numbers.
    if (key == L"face") {
      if (val.IsEmpty()) return false;
      f.face = val;
      continue;
    }
    if (!ParseInt(val, n)) return false;
    if (key == L"size") f.size = n;
    else if (key == L"adding") adding = n;
    else if (key == L"weight") f.weight = n;
    else if (key == L"bold") f.weight = n ? 700 : 400;
    else if (key == L"italic") f.italic = n != 0;
    else if (key == L"underline") f.underline = n != 0;
    else if (key == L"strike") f.strike = n != 0;
    else return false;
  }
  // The adjustment waits until the items are read, so order does not matter: "adding:-2,size:14"
  // gives 12. The result is held at 1 or more.
  f.size += adding;
  if (f.size < 1) f.size = 1;
  out = f;
  return true;
}

}  // namespace SOUI
