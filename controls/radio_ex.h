// SRadioEx ("radioex"): an SRadioBox2 whose direct children follow its hover, pushed and checked
// bits, so children drawn with state skins show the selection too. A state with none of those bits
// but others (disabled only, say) leaves the children as they are. Children of a layout take the
// state the layout gave ("checked") once they are made.
#pragma once

#include "controls/radio_box2.h"

namespace SOUI {

class SRadioEx : public SRadioBox2 {
  SOUI_CLASS_NAME(SRadioBox2, L"radioex")
 public:
  void OnInitFinished(pugi::xml_node node) override;

 protected:
  void OnStateChanged(DWORD oldState, DWORD newState) override;
  // Gives the children this window's hover, pushed and checked bits, unless its state has only other bits.
  void MirrorStateToChildren();
};

}  // namespace SOUI
