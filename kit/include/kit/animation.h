// Animations of windows ("alpha", "translate") and the frame clock of a host (ITimelineHandler).
#pragma once

#include "kit/object.h"
#include "kit/xml.h"
#include "kit/units.h"

namespace SOUI {

// Called on every frame of the host's animation clock while registered.
class ITimelineHandler {
 public:
  virtual ~ITimelineHandler() = default;
  virtual void OnNextFrame() = 0;
};

struct STransformation {
  float alpha = 1.f;  // multiplies the window's alpha
  float dx = 0.f;     // offset in pixels
  float dy = 0.f;
};

// Attributes: "name", "duration" (ms), "startOffset" (ms), "repeatCount" (0 once, n more times,
// -1 forever), "interpolator" ("Linear", "Accelerate", "Decelerate", "AccelerateDecelerate").
// A finished animation keeps its last transformation until it is cleared.
class IAnimation : public SObject {
 public:
  typedef SObject SBaseClass;
  static const wchar_t* ClassName() { return L"animation"; }
  static int GetClassType() { return Animation; }
  const wchar_t* GetObjectClass() const override { return L"animation"; }
  int GetObjectType() const override { return Animation; }
  bool IsClass(const wchar_t* name) const override {
    return (name && wcscmp(name, L"animation") == 0) || SObject::IsClass(name);
  }
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

  const SStringW& GetName() const { return m_strName; }
  void SetName(const SStringW& name) { m_strName = name; }
  int GetDuration() const { return m_nDuration; }
  int GetStartOffset() const { return m_nStartOffset; }

  enum Phase { NotStarted, Waiting, Running, Ended };
  // Starts the clock at `nowMs`; `scale` turns layout sizes into pixels.
  void Start(ULONGLONG nowMs, int scale);
  // Advances to `nowMs`: computes the transformation and returns the phase reached.
  Phase Update(ULONGLONG nowMs);
  Phase GetPhase() const { return m_phase; }
  const STransformation& GetTransformation() const { return m_trans; }

 protected:
  // Fills the transformation for interpolated time t in [0, 1].
  virtual void ApplyTransformation(float t, STransformation& out) = 0;
  float Interpolate(float t) const;
  int m_scale = 100;

 private:
  SStringW m_strName;
  int m_nDuration = 0;
  int m_nStartOffset = 0;
  int m_nRepeatCount = 0;
  int m_interpolator = 0;
  ULONGLONG m_start = 0;
  Phase m_phase = NotStarted;
  STransformation m_trans;
};

// "alpha": "fromAlpha", "toAlpha" (0.0 to 1.0).
class SAlphaAnimation : public IAnimation {
  SOUI_CLASS_NAME(IAnimation, L"alpha")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

 protected:
  void ApplyTransformation(float t, STransformation& out) override;
  float m_from = 1.f;
  float m_to = 1.f;
};

// "translate": "fromXDelta", "toXDelta", "fromYDelta", "toYDelta" (layout sizes).
class STranslateAnimation : public IAnimation {
  SOUI_CLASS_NAME(IAnimation, L"translate")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;

 protected:
  void ApplyTransformation(float t, STransformation& out) override;
  SLayoutSize m_fromX, m_toX, m_fromY, m_toY;
};

}  // namespace SOUI
