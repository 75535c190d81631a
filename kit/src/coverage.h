// Coverage masks the render target blends a colour through: how much of each device pixel a stroked
// path or a filled ellipse covers, computed by the kit itself so that edges are smooth and the same
// under every GDI+ (Wine's draws curves unsmoothed).
#pragma once

#include <vector>

#include "kit/path.h"
#include "kit/types.h"

namespace SOUI {

struct SCoverageMask {
  CRect box;                // device pixels the mask spans (empty: nothing to draw)
  std::vector<BYTE> alpha;  // box.Width() x box.Height(), top row first, 0-255
};

// Strokes the polylines (logical coordinates; device = logical + origin) with a pen `width` pixels
// wide: flat ends, round joints. style PS_DASH draws dashes 3 widths long with gaps of one width,
// PS_DOT dots and gaps of one width each, PS_NULL nothing; any other style is solid. The pattern
// starts again at each figure. Only the part inside `clip` (device pixels) is computed.
SCoverageMask StrokeCoverage(const std::vector<SPolyline>& lines, float width, int style, POINT origin,
                             const CRect& clip);

// Fills the ellipse inscribed in the rectangle (logical coordinates).
SCoverageMask EllipseCoverage(const RECT& rc, POINT origin, const CRect& clip);

}  // namespace SOUI
