// A skin that a window names in an attribute: held with a reference of its own (the skin pool may
// replace or drop its entry meanwhile) and fetched again by its name when the window's scale changes.
#pragma once

#include "kit/kit.h"

namespace SOUI {

class SNamedSkin {
 public:
  SNamedSkin() = default;
  // A built-in skin, at scale 100 until the window's scale is known.
  explicit SNamedSkin(const wchar_t* name) : m_name(name), m_skin(GETSKIN(m_name, 100)) {}

  // The skin of that name at the scale; an empty name is no skin.
  void Set(const SStringW& name, int scale) {
    m_name = name;
    m_skin = name.IsEmpty() ? nullptr : GETSKIN(name, scale);
  }
  void OnScaleChanged(int scale) {
    if (!m_name.IsEmpty()) m_skin = GETSKIN(m_name, scale);
  }
  void OnColorize(COLORREF cr) {
    if (m_skin) m_skin->OnColorize(cr);
  }
  ISkinObj* get() const { return m_skin; }
  operator ISkinObj*() const { return m_skin; }  // NOLINT: used as the skin itself
  ISkinObj* operator->() const { return m_skin; }

 private:
  SStringW m_name;
  SAutoRefPtr<ISkinObj> m_skin;
};

}  // namespace SOUI
