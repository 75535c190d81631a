// Paths: figures of straight strokes and circles in logical coordinates, made by the render factory
// (IRenderFactory::CreatePath) and stroked with the current pen by IRenderTarget::DrawPath. A path
// effect changes the figures before they are drawn; the corner effect rounds their corners.
#pragma once

#include <vector>

#include "kit/ref.h"

namespace SOUI {

struct SPointF {
  float x, y;
};

// One figure as points joined by straight strokes; a closed one also joins the last to the first.
struct SPolyline {
  std::vector<SPointF> points;
  bool closed = false;
};

class IPath : public SObjRef {
 public:
  // Removes every figure.
  virtual void Reset() = 0;
  // Starts a figure at the point.
  virtual void MoveTo(float x, float y) = 0;
  // Adds a stroke from the figure's last point (a figure starts at the origin without MoveTo).
  virtual void LineTo(float x, float y) = 0;
  // Adds a circle as a closed figure of its own.
  virtual void AddCircle(float cx, float cy, float radius) = 0;
  // Length of all strokes of all figures (a circle's is its circumference).
  virtual float GetLength() const = 0;
  // The figures as polylines: a circle becomes a closed polygon of chords at most a pixel long.
  virtual std::vector<SPolyline> Flatten() const = 0;
};

class IPathEffect : public SObjRef {
 public:
  virtual std::vector<SPolyline> Apply(const std::vector<SPolyline>& figures) const = 0;
};

// Rounds each corner where two strokes of a figure meet with a curve that leaves each stroke at most
// `radius` from the corner (and never beyond its middle). A radius of 0 changes nothing.
class SCornerPathEffect : public IPathEffect {
 public:
  explicit SCornerPathEffect(float radius) : m_radius(radius) {}
  float GetRadius() const { return m_radius; }
  std::vector<SPolyline> Apply(const std::vector<SPolyline>& figures) const override;

 private:
  float m_radius;
};

// The path the render factory makes (one reference handed over).
IPath* CreatePathObject();

}  // namespace SOUI
