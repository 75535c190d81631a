// Colorizing: pictures and colours take the hue and saturation of one colour and keep their own
// lightness and alpha (a colour of no saturation, such as opaque black 0xFF000000, makes them gray).
// Colour 0 means "not colorized". Hosts apply it to their whole tree with the message
// UM_SETCOLORIZE (wParam: the colour).
#pragma once

#include "kit/render.h"

namespace SOUI {

constexpr UINT UM_SETCOLORIZE = 11977;

// A colour word (red low byte, alpha top byte) colorized; alpha kept.
COLORREF ColorizeColor(COLORREF color, COLORREF colorize);
// A colorized copy of a picture (one reference handed over); false without a picture.
bool ColorizeBitmap(IBitmap* src, COLORREF colorize, IBitmap** out);

}  // namespace SOUI
