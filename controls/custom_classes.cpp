#include "controls/custom_classes.h"

#include "controls/button_ex.h"
#include "controls/checkbox2.h"
#include "controls/checkbox_ex.h"
#include "controls/round_wnd.h"
#include "controls/skin_button_ex.h"
#include "controls/skin_vscrollbar.h"

void RegisterCustomControls(SOUI::SObjectFactoryMgr& mgr) {
  using namespace SOUI;
  // The tray icon "shellnotifyicon" comes first here.
  mgr.TplRegisterFactory<SButtonEx>();
  mgr.TplRegisterFactory<SRoundWnd>();
  // The path view "SPathViewEx" comes here.
  mgr.TplRegisterFactory<SCheckBox2>();
  // The radio box "radioex" comes here.
  mgr.TplRegisterFactory<SCheckBoxEx>();
  mgr.TplRegisterFactory<SSkinVScrollbar>();
  mgr.TplRegisterFactory<SSkinButtonEx>();
}
