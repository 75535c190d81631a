// SSkinButtonEx (skin "buttonex"): button faces per state (0 normal, 1 hover, 2 pushed, 3 disabled)
// from the kit button skin's colours and corners. A state whose two colours are equal is filled flat
// over the whole rectangle; otherwise a two-colour gradient fills it one pixel in from the edge, left
// to right, or top to bottom with "vertical". The border colour of the state (the normal one when the
// state has none) is stroked around it.
//
// Attributes of its own: "vertical" (Boolean), "tilemode" ("clamp", "repeat", "mirror"; kept for
// layouts, the drawing does not use it). Everything else is the kit button skin's.
#pragma once

#include "kit/kit.h"

namespace SOUI {

class SSkinButtonEx : public SSkinButton {
  SOUI_CLASS_NAME(SSkinButton, L"buttonex")
 public:
  enum TileMode { Clamp = 0, Repeat = 1, Mirror = 2 };

  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  bool IsVertical() const { return m_bVertical; }
  TileMode GetTileMode() const { return m_tileMode; }

 protected:
  void _DrawByIndex(IRenderTarget* rt, const RECT* rc, int index, BYTE alpha) override;

  bool m_bVertical = false;
  TileMode m_tileMode = Repeat;
};

}  // namespace SOUI
