/*
 * Hands the kit's factory manager a factory for each of the program's own window and skin classes
 * listed here, and has to run before a layout that names one of them is loaded.
 */
#include "controls/custom_classes.h"

#include "controls/button_ex.h"
#include "controls/checkbox2.h"
#include "controls/checkbox_ex.h"
#include "controls/path_view_ex.h"
#include "controls/radio_ex.h"
#include "controls/round_wnd.h"
#include "controls/shell_tray.h"
#include "controls/skin_button_ex.h"
#include "controls/skin_vscrollbar.h"

void RegisterCustomControls(SOUI::SObjectFactoryMgr& mgr) {
  using namespace SOUI;
  mgr.TplRegisterFactory<SShellTray>();
  mgr.TplRegisterFactory<SButtonEx>();
  mgr.TplRegisterFactory<SRoundWnd>();
  mgr.TplRegisterFactory<SPathViewEx>();
  mgr.TplRegisterFactory<SCheckBox2>();
  mgr.TplRegisterFactory<SRadioEx>();
  mgr.TplRegisterFactory<SCheckBoxEx>();
  mgr.TplRegisterFactory<SSkinVScrollbar>();
  mgr.TplRegisterFactory<SSkinButtonEx>();
}
