// SCheckBoxEx ("checkex"): the kit check box with a chosen gap ("spacing", a layout size, default 4)
// between its box and its text. The box's size follows the window's scale.
#pragma once

#include "kit/kit.h"

namespace SOUI {

class SCheckBoxEx : public SCheckBox {
  SOUI_CLASS_NAME(SCheckBox, L"checkex")
 public:
  HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) override;
  // The client rectangle right of the box and the gap (the padding is not applied).
  void GetTextRect(LPRECT rc) override;
  const SLayoutSize& GetSpacing() const { return m_spacing; }

 protected:
  CSize MeasureContent(int wid, int hei) override;

  SLayoutSize m_spacing{4.f};
};

}  // namespace SOUI
