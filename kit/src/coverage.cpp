// Coverage of stroked polylines and filled ellipses.
#include "coverage.h"

#include <algorithm>
#include <cmath>

namespace SOUI {
namespace {

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// A stroke of a dashed or solid piece; an open end of a piece is cut flat, a joint is round.
struct Segment {
  SPointF a, b;
  bool flatStart, flatEnd;
};

// The pieces of a figure that the pen's pattern draws, as open polylines (a closed figure drawn
// whole stays closed).
std::vector<SPolyline> DashPieces(const SPolyline& line, float width, int style) {
  std::vector<SPointF> pts = line.points;
  // Repeating the first point makes the closing edge part of the walk, so dashes run along it too.
  if (line.closed && pts.size() > 1) pts.push_back(pts.front());
  if (style != PS_DASH && style != PS_DOT) return {SPolyline{line.points, line.closed}};
  const float on = (style == PS_DASH ? 3.f : 1.f) * width, off = width;
  std::vector<SPolyline> out;
  bool drawing = true;
  float left = on;  // length left in the current dash or gap
  SPolyline piece;
  piece.points.push_back(pts.front());
  for (size_t i = 1; i < pts.size(); ++i) {
    SPointF a = pts[i - 1], b = pts[i];
    float len = std::hypot(b.x - a.x, b.y - a.y), at = 0;
    while (len - at > left) {
      at += left;
      SPointF cut{a.x + (b.x - a.x) * at / len, a.y + (b.y - a.y) * at / len};
      if (drawing) {
        piece.points.push_back(cut);
        out.push_back(piece);
      }
      piece.points.assign(1, cut);
      drawing = !drawing;
      left = drawing ? on : off;
    }
    // What is left of the dash or gap carries over to the next edge, so the pattern runs on around
    // corners.
    left -= len - at;
    if (drawing) piece.points.push_back(b);
  }
  if (drawing && piece.points.size() > 1) out.push_back(piece);
  return out;
}

// A closed piece wraps from its last point to the first and gets no flat end. Fewer than two
// points give no segment.
void AddSegments(const SPolyline& piece, std::vector<Segment>& out) {
  const size_t n = piece.points.size();
  if (n < 2) return;
  const size_t count = piece.closed ? n : n - 1;
  for (size_t i = 0; i < count; ++i) {
    Segment s{piece.points[i], piece.points[(i + 1) % n], !piece.closed && i == 0, !piece.closed && i == count - 1};
    out.push_back(s);
  }
}

// Estimates coverage from the distance between a pixel's centre and the segment, fading over one
// pixel at the edge. With hw 1, a centre 1 away from the line gets 0.5, at 0.5 or nearer it is
// full, and at 1.5 it is 0.
float SegmentCoverage(const Segment& s, float px, float py, float hw) {
  float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len = std::hypot(dx, dy);
  if (len <= 0) return 0.f;
  float ux = dx / len, uy = dy / len, rx = px - s.a.x, ry = py - s.a.y;
  float along = rx * ux + ry * uy, across = std::fabs(rx * uy - ry * ux);
  if (along < 0 && !s.flatStart) return Clamp01(hw + 0.5f - std::hypot(rx, ry));
  if (along > len && !s.flatEnd) return Clamp01(hw + 0.5f - std::hypot(px - s.b.x, py - s.b.y));
  float cover = Clamp01(hw + 0.5f - across);
  // A flat end fades along the line in the same way: a centre level with the end point is half
  // covered.
  if (s.flatStart) cover *= Clamp01(0.5f + along);
  if (s.flatEnd) cover *= Clamp01(0.5f + len - along);
  return cover;
}

// An empty box leaves alpha empty as well, which StrokeCoverage tests to stop early.
SCoverageMask EmptyMask(const CRect& box) {
  SCoverageMask mask;
  if (box.IsRectEmpty()) return mask;
  mask.box = box;
  mask.alpha.assign(static_cast<size_t>(box.Width()) * box.Height(), 0);
  return mask;
}

}  // namespace

SCoverageMask StrokeCoverage(const std::vector<SPolyline>& lines, float width, int style, POINT origin,
                             const CRect& clip) {
  if (style == PS_NULL || width <= 0) return SCoverageMask();
  std::vector<Segment> segments;
  // Taken by value, because the points are moved to device coordinates in place and the caller's
  // lines must stay as they are.
  for (SPolyline line : lines) {
    if (line.points.empty()) continue;
    for (SPointF& p : line.points) p = SPointF{p.x + origin.x, p.y + origin.y};
    for (const SPolyline& piece : DashPieces(line, width, style)) AddSegments(piece, segments);
  }
  if (segments.empty()) return SCoverageMask();
  // One pixel more than half the width leaves room for the soft edge.
  const float hw = width / 2, reach = hw + 1;
  float l = segments[0].a.x, t = segments[0].a.y, r = l, b = t;
  for (const Segment& s : segments) {
    l = std::min({l, s.a.x, s.b.x});
    t = std::min({t, s.a.y, s.b.y});
    r = std::max({r, s.a.x, s.b.x});
    b = std::max({b, s.a.y, s.b.y});
  }
  CRect box;
  box.IntersectRect(CRect(static_cast<int>(std::floor(l - reach)), static_cast<int>(std::floor(t - reach)),
                          static_cast<int>(std::ceil(r + reach)), static_cast<int>(std::ceil(b + reach))),
                    clip);
  SCoverageMask mask = EmptyMask(box);
  if (mask.alpha.empty()) return mask;
  for (const Segment& s : segments) {
    // Limits the work to pixels near this segment; a long path would otherwise test its whole box
    // for each one.
    CRect reachable(static_cast<int>(std::floor(std::min(s.a.x, s.b.x) - reach)),
               static_cast<int>(std::floor(std::min(s.a.y, s.b.y) - reach)),
               static_cast<int>(std::ceil(std::max(s.a.x, s.b.x) + reach)),
               static_cast<int>(std::ceil(std::max(s.a.y, s.b.y) + reach)));
    CRect area;
    if (!area.IntersectRect(reachable, box)) continue;
    for (int y = area.top; y < area.bottom; ++y) {
      BYTE* row = &mask.alpha[static_cast<size_t>(y - box.top) * box.Width()];
      for (int x = area.left; x < area.right; ++x) {
        int a = static_cast<int>(std::lround(SegmentCoverage(s, x + 0.5f, y + 0.5f, hw) * 255));
        BYTE& m = row[x - box.left];
        // Keeps the larger coverage instead of adding, so overlapping segments at a joint or
        // crossing do not come out darker at their edges.
        if (a > m) m = static_cast<BYTE>(a);
      }
    }
  }
  return mask;
}

SCoverageMask EllipseCoverage(const RECT& rc, POINT origin, const CRect& clip) {
  CRect dev(rc), box;
  dev.OffsetRect(origin);
  if (dev.IsRectEmpty() || !box.IntersectRect(dev, clip)) return SCoverageMask();
  SCoverageMask mask = EmptyMask(box);
  const float rx = dev.Width() / 2.f, ry = dev.Height() / 2.f;
  const float cx = dev.left + rx, cy = dev.top + ry;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      // The relative distance from the edge is turned into pixels with the smaller radius, which
      // is exact for a circle and an approximation for other ellipses. On a circle of radius 10, a
      // centre 10 away gives 0, half coverage and an alpha of 128.
      float outside = (std::sqrt(dx * dx + dy * dy) - 1.f) * std::min(rx, ry);  // pixels beyond the edge
      mask.alpha[static_cast<size_t>(y - box.top) * box.Width() + (x - box.left)] =
          static_cast<BYTE>(std::lround(Clamp01(0.5f - outside) * 255));
    }
  }
  return mask;
}

}  // namespace SOUI
