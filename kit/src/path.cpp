// Paths of strokes and circles, and the corner effect.
#include "kit/path.h"

#include <algorithm>
#include <cmath>

namespace SOUI {
namespace {

constexpr float kPi = 3.14159265358979f;

float Distance(SPointF a, SPointF b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point `d` from `from` towards `to`.
SPointF Toward(SPointF from, SPointF to, float d) {
  float len = Distance(from, to);
  // Points that coincide have no direction, and the division below needs a length above zero.
  if (len <= 0) return from;
  return SPointF{from.x + (to.x - from.x) * d / len, from.y + (to.y - from.y) * d / len};
}

// Keeps figures in the order they were added, each either a polyline or a circle. Circles stay
// exact until Flatten turns them into points.
class SPath : public IPath {
 public:
  void Reset() override { m_figures.clear(); }
  void MoveTo(float x, float y) override {
    Figure f;
    f.line.points.push_back(SPointF{x, y});
    m_figures.push_back(std::move(f));
  }
  void LineTo(float x, float y) override {
    // A line without a starting point, or right after a circle, opens a new figure at (0, 0).
    if (m_figures.empty() || m_figures.back().circle) MoveTo(0, 0);
    m_figures.back().line.points.push_back(SPointF{x, y});
  }
  void AddCircle(float cx, float cy, float radius) override {
    Figure f;
    f.circle = true;
    f.cx = cx;
    f.cy = cy;
    f.r = std::fabs(radius);
    m_figures.push_back(std::move(f));
  }
  // Circles count with their exact circumference, not with that of the flattened ring. A figure
  // with a single point adds nothing.
  float GetLength() const override {
    float total = 0;
    for (const Figure& f : m_figures) {
      if (f.circle) {
        total += 2 * kPi * f.r;
        continue;
      }
      for (size_t i = 1; i < f.line.points.size(); ++i) total += Distance(f.line.points[i - 1], f.line.points[i]);
    }
    return total;
  }
  std::vector<SPolyline> Flatten() const override {
    std::vector<SPolyline> out;
    for (const Figure& f : m_figures) {
      if (!f.circle) {
        out.push_back(f.line);
        continue;
      }
      SPolyline ring;
      ring.closed = true;
      // About one segment per unit of circumference, and at least 8: a radius of 10 gives 63
      // points, a radius of 1 gives 8.
      int n = std::max(8, static_cast<int>(std::ceil(2 * kPi * f.r)));
      // The first point is not repeated at the end, since `closed` already joins the ring.
      for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        ring.points.push_back(SPointF{f.cx + f.r * std::cos(a), f.cy + f.r * std::sin(a)});
      }
      out.push_back(std::move(ring));
    }
    return out;
  }

 private:
  // `circle` decides which fields count: the centre and radius when it is set, otherwise `line`.
  struct Figure {
    SPolyline line;  // strokes
    bool circle = false;
    float cx = 0, cy = 0, r = 0;
  };
  std::vector<Figure> m_figures;
};

}  // namespace

IPath* CreatePathObject() { return new SPath; }

// Replaces each corner by a short curve of seven points. A radius of zero or less returns the
// figures unchanged.
std::vector<SPolyline> SCornerPathEffect::Apply(const std::vector<SPolyline>& figures) const {
  if (m_radius <= 0) return figures;
  std::vector<SPolyline> out;
  for (const SPolyline& f : figures) {
    const auto& p = f.points;
    const size_t n = p.size();
    if (n < 3) {  // no corner between two strokes
      out.push_back(f);
      continue;
    }
    SPolyline r;
    r.closed = f.closed;
    for (size_t i = 0; i < n; ++i) {
      // The two ends of an open line are no corners and stay where they are.
      bool end = !f.closed && (i == 0 || i == n - 1);
      if (end) {
        r.points.push_back(p[i]);
        continue;
      }
      // Adding n before subtracting 1 keeps the unsigned index from wrapping: with n = 4, point 0
      // has point 3 before it.
      SPointF prev = p[(i + n - 1) % n], at = p[i], next = p[(i + 1) % n];
      // A curve takes at most half of an edge, so the curves of neighbouring corners never
      // overlap: with radius 10 and an edge of 12 it starts 6 from the corner.
      SPointF in = Toward(at, prev, std::min(m_radius, Distance(prev, at) / 2));
      SPointF out2 = Toward(at, next, std::min(m_radius, Distance(at, next) / 2));
      // A quadratic curve from `in` to `out2` with the corner as its control point.
      const int steps = 6;
      for (int s = 0; s <= steps; ++s) {
        // t runs from 0 at `in` to 1 at `out2`. Halfway, the weights are 1/4, 1/2 and 1/4.
        float t = static_cast<float>(s) / steps, u = 1 - t;
        r.points.push_back(SPointF{u * u * in.x + 2 * u * t * at.x + t * t * out2.x,
                                   u * u * in.y + 2 * u * t * at.y + t * t * out2.y});
      }
    }
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace SOUI
