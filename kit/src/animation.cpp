/*
 * Turns clock time into an opacity or an offset. Start stores the begin time and the scale, then
 * Update maps the time passed to a fraction of the current cycle, bends it with Interpolate and
 * hands it to the subclass, which writes its own fields of the shared m_trans. Start has to come
 * first: until then Update returns without computing anything.
 */
#include "kit/animation.h"
#include "kit/units.h"

#include <cwchar>

namespace SOUI {

HRESULT IAnimation::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  int* target = nullptr;
  if (name == L"name") { m_strName = value; return S_FALSE; }
  if (name == L"duration") target = &m_nDuration;
  else if (name == L"startOffset") target = &m_nStartOffset;
  else if (name == L"repeatCount") target = &m_nRepeatCount;
  if (target) {
    int v = 0;
    if (!ParseInt(value, v)) return E_INVALIDARG;
    *target = v;
    return S_FALSE;
  }
  if (name == L"interpolator") {
    // The index found here is the number Interpolate switches on, so the order of names must match
    // its cases.
    static const wchar_t* const names[] = {L"Linear", L"Accelerate", L"Decelerate", L"AccelerateDecelerate"};
    for (int i = 0; i < 4; ++i) {
      if (value == names[i]) { m_interpolator = i; return S_FALSE; }
    }
    return E_FAIL;
  }
  return E_FAIL;
}

// The curves all keep 0 at 0 and 1 at 1. For t = 0.25 they give 0.25, 0.0625, 0.4375 and 0.125 in
// the order of the names above.
float IAnimation::Interpolate(float t) const {
  switch (m_interpolator) {
    case 1: return t * t;
    case 2: return 1.f - (1.f - t) * (1.f - t);
    case 3: return t < 0.5f ? 2 * t * t : 1.f - 2 * (1.f - t) * (1.f - t);
    default: return t;
  }
}

void IAnimation::Start(ULONGLONG nowMs, int scale) {
  m_start = nowMs;
  m_scale = scale;
  m_phase = Waiting;
  // Puts the start value in place at once, so it holds during the start offset; m_scale must be
  // set before, as translation lengths depend on it.
  ApplyTransformation(0.f, m_trans);
}

IAnimation::Phase IAnimation::Update(ULONGLONG nowMs) {
  if (m_phase == NotStarted || m_phase == Ended) return m_phase;
  // Signed arithmetic makes the time before the offset negative instead of wrapping to a huge
  // value.
  long long elapsed = static_cast<long long>(nowMs - m_start) - m_nStartOffset;
  if (elapsed < 0) return m_phase;
  m_phase = Running;
  // A zero or negative duration counts as 1 ms, which keeps the divisions below valid.
  int duration = m_nDuration > 0 ? m_nDuration : 1;
  long long cycle = elapsed / duration;
  bool forever = m_nRepeatCount < 0;
  float t;
  // The repeat count is the number of extra cycles. With duration 200 and count 1, cycles 0 and 1
  // play, and at 400 ms cycle 2 ends the animation with t at exactly 1, so the end value is
  // reached however late the call comes.
  if (!forever && cycle > m_nRepeatCount) {
    t = 1.f;
    m_phase = Ended;
  } else {
    t = static_cast<float>(elapsed % duration) / duration;
  }
  ApplyTransformation(Interpolate(t), m_trans);
  return m_phase;
}

HRESULT SAlphaAnimation::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  if (name == L"fromAlpha") return ParseFloat(value, m_from) ? S_FALSE : E_INVALIDARG;
  if (name == L"toAlpha") return ParseFloat(value, m_to) ? S_FALSE : E_INVALIDARG;
  return IAnimation::SetAttribute(name, value, bLoading);
}

void SAlphaAnimation::ApplyTransformation(float t, STransformation& out) {
  float a = m_from + (m_to - m_from) * t;
  // The attributes accept values outside 0 to 1, so the result is clamped here.
  out.alpha = a < 0.f ? 0.f : (a > 1.f ? 1.f : a);
}

HRESULT STranslateAnimation::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  SLayoutSize* target = nullptr;
  if (name == L"fromXDelta") target = &m_fromX;
  else if (name == L"toXDelta") target = &m_toX;
  else if (name == L"fromYDelta") target = &m_fromY;
  else if (name == L"toYDelta") target = &m_toY;
  if (target) return target->Parse(value) ? S_FALSE : E_INVALIDARG;
  return IAnimation::SetAttribute(name, value, bLoading);
}

void STranslateAnimation::ApplyTransformation(float t, STransformation& out) {
  // Lengths are turned into pixels on each step with the scale given to Start, as their units may
  // depend on it.
  float fx = static_cast<float>(m_fromX.toPixelSize(m_scale)), tx = static_cast<float>(m_toX.toPixelSize(m_scale));
  float fy = static_cast<float>(m_fromY.toPixelSize(m_scale)), ty = static_cast<float>(m_toY.toPixelSize(m_scale));
  out.dx = fx + (tx - fx) * t;
  out.dy = fy + (ty - fy) * t;
}

}  // namespace SOUI
