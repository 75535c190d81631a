// Layout sizes (a number with a unit, turned into pixels at a window's scale each time it is used) and
// the parsers for attribute values: colours, Booleans, integers, comma lists.
#pragma once

#include <vector>

#include "kit/sstring.h"
#include "kit/types.h"

namespace SOUI {

class SLayoutSize {
 public:
  enum Unit { px = 0, dp = 1, dip = 2, sp = 3 };

  SLayoutSize() : fSize(0.f), unit(DefaultUnit()) {}
  explicit SLayoutSize(float v) : fSize(v), unit(DefaultUnit()) {}
  SLayoutSize(float v, Unit u) : fSize(v), unit(u) {}

  // "12", "12dp", "-4px", "1.5sp": a number with an optional unit; without one, the default unit.
  // Returns false (and leaves the size unchanged) for anything else.
  bool Parse(const SStringW& text);
  static SLayoutSize FromString(const SStringW& text) { SLayoutSize s; s.Parse(text); return s; }
  // Pixels at a scale in percent: px as written, the other units times scale / 100, rounded half away
  // from zero.
  int toPixelSize(int scale) const;
  SStringW toString() const;
  bool isZero() const { return fSize == 0.f; }

  // The unit of numbers written without one (the UI defaults set it; px until then).
  static Unit DefaultUnit();
  static void SetDefaultUnit(Unit u);
  static bool ParseUnit(const SStringW& text, Unit& out);

  float fSize;
  Unit unit;
};

// Colour text: "#RRGGBB", "#RRGGBBAA" (alpha last), or "@color/name" (a named colour of the UI
// defaults). Returns false for anything else.
bool ParseColor(const SStringW& text, COLORREF& out);
// False for "0" and "false" in any letter case, true for everything else (the empty text included).
bool ParseBool(const SStringW& text);
// A finite decimal number (the whole text); false for anything else.
bool ParseFloat(const SStringW& text, float& out);
// Decimal, or hexadecimal with a "0x" prefix, with an optional sign; false when it is not a number.
bool ParseInt(const SStringW& text, int& out);
// The non-empty pieces between separators, each trimmed.
std::vector<SStringW> SplitString(const SStringW& text, wchar_t sep);
// Four layout sizes "l,t,r,b" (or one for all four); false for other counts.
bool ParseLayoutSize4(const SStringW& text, SLayoutSize out[4]);
// Two layout sizes "x,y"; false for other counts.
bool ParseLayoutSize2(const SStringW& text, SLayoutSize out[2]);

}  // namespace SOUI
