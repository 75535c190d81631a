/*
 * Turns attribute text into layout sizes, colours, numbers, booleans and lists, and layout sizes
 * into pixels. The parsers return false on bad input and write their output after the text has
 * been accepted, so a caller's old value survives a failure. Composite parsers build on
 * SplitString and the single-value parsers. A size without a unit takes the shared default unit at
 * the moment it is parsed.
 */
#include "kit/units.h"

#include <cmath>
#include <cwchar>

#include "kit/values.h"

namespace SOUI {
namespace {

SLayoutSize::Unit g_defaultUnit = SLayoutSize::px;

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

SLayoutSize::Unit SLayoutSize::DefaultUnit() { return g_defaultUnit; }
void SLayoutSize::SetDefaultUnit(Unit u) { g_defaultUnit = u; }

bool SLayoutSize::ParseUnit(const SStringW& text, Unit& out) {
  static const struct { const wchar_t* name; Unit unit; } units[] = {
      {L"px", px}, {L"dp", dp}, {L"dip", dip}, {L"sp", sp}};
  for (auto& u : units) {
    if (text == u.name) { out = u.unit; return true; }
  }
  return false;
}

bool SLayoutSize::Parse(const SStringW& textIn) {
  SStringW text(textIn);
  text.Trim();
  int i = text.GetLength();
  while (i > 0 && ((text[i - 1] >= L'a' && text[i - 1] <= L'z'))) --i;
  Unit u = DefaultUnit();
  if (i < text.GetLength() && !ParseUnit(text.Mid(i), u)) return false;
  float v = 0.f;
  if (!ParseFloat(text.Left(i), v)) return false;
  fSize = v;
  unit = u;
  return true;
}

// The scale is a percentage and px ignores it: 10dp at 150 gives 15, while 10px stays 10. Halves
// round away from zero, so 2.5px gives 3 and -2.5px gives -3.
int SLayoutSize::toPixelSize(int scale) const {
  double v = unit == px ? fSize : static_cast<double>(fSize) * scale / 100.0;
  return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

SStringW SLayoutSize::toString() const {
  // Indexed by the unit value, so the order must match the enumeration.
  static const wchar_t* names[] = {L"px", L"dp", L"dip", L"sp"};
  SStringW s;
  s.Format(L"%g%s", static_cast<double>(fSize), names[unit]);
  return s;
}

bool ParseColor(const SStringW& textIn, COLORREF& out) {
  SStringW text(textIn);
  text.Trim();
  if (text.Left(7) == L"@color/") return SNamedValues::Instance().FindColor(text.Mid(7), out);
  if (text.GetLength() > 0 && text[0] == L'#') {
    int n = text.GetLength() - 1;
    if (n != 6 && n != 8) return false;
    // Alpha starts at 255 and is replaced just by the eight-digit form: "#3C7FB1" becomes 60, 127,
    // 177, 255.
    int v[4] = {0, 0, 0, 255};
    for (int k = 0; k < n / 2; ++k) {
      int hi = HexDigit(text[1 + 2 * k]), lo = HexDigit(text[2 + 2 * k]);
      if (hi < 0 || lo < 0) return false;
      v[k] = hi * 16 + lo;
    }
    out = RGBA(v[0], v[1], v[2], v[3]);
    return true;
  }
  return false;
}

bool ParseFloat(const SStringW& text, float& out) {
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  double v = wcstod(text.c_str(), &end);
  // Requires the whole text to be consumed, so "12x" fails, and refuses infinity and NaN.
  if (end == text.c_str() || *end != L'\0' || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool ParseBool(const SStringW& text) {
  // Whatever is not "0" or "false" counts as true, including empty text.
  return !(text == L"0" || text.CompareNoCase(L"false") == 0);
}

bool ParseInt(const SStringW& textIn, int& out) {
  SStringW text(textIn);
  text.Trim();
  if (text.IsEmpty()) return false;
  const wchar_t* s = text.c_str();
  bool neg = false;
  if (*s == L'-' || *s == L'+') { neg = *s == L'-'; ++s; }
  int base = 10;
  if (s[0] == L'0' && (s[1] == L'x' || s[1] == L'X')) { base = 16; s += 2; }
  if (!*s) return false;
  long long v = 0;
  for (; *s; ++s) {
    int d = base == 16 ? HexDigit(*s) : (*s >= L'0' && *s <= L'9' ? *s - L'0' : -1);
    if (d < 0) return false;
    v = v * base + d;
    // Checking after each digit keeps the long long from overflowing. The limit admits full 32-bit
    // patterns, so 0xFFFFFFFF is accepted and becomes -1 as an int.
    if (v > 0xFFFFFFFFLL) return false;
  }
  out = static_cast<int>(neg ? -v : v);
  return true;
}

std::vector<SStringW> SplitString(const SStringW& text, wchar_t sep) {
  std::vector<SStringW> parts;
  int start = 0;
  // Runs one step past the end to emit the last piece. Empty pieces are dropped, so "1,,2" yields
  // two parts.
  for (int i = 0; i <= text.GetLength(); ++i) {
    if (i == text.GetLength() || text[i] == sep) {
      SStringW piece = text.Mid(start, i - start);
      piece.Trim();
      if (!piece.IsEmpty()) parts.push_back(piece);
      start = i + 1;
    }
  }
  return parts;
}

bool ParseLayoutSize4(const SStringW& text, SLayoutSize out[4]) {
  std::vector<SStringW> parts = SplitString(text, L',');
  if (parts.size() != 1 && parts.size() != 4) return false;
  // Parsing into a local array keeps out untouched if a later part is bad; a single part fills all
  // four entries.
  SLayoutSize v[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!v[i].Parse(parts[parts.size() == 1 ? 0 : i])) return false;
  }
  for (int i = 0; i < 4; ++i) out[i] = v[i];
  return true;
}

bool ParseLayoutSize2(const SStringW& text, SLayoutSize out[2]) {
  std::vector<SStringW> parts = SplitString(text, L',');
  if (parts.size() != 2) return false;
  SLayoutSize v[2];
  if (!v[0].Parse(parts[0]) || !v[1].Parse(parts[1])) return false;
  out[0] = v[0];
  out[1] = v[1];
  return true;
}

}  // namespace SOUI
