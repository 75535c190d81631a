// The kit's own classes, registered by SApplication.
#include "kit/animateimg.h"
#include "kit/animation.h"
#include "kit/controls.h"
#include "kit/factory.h"
#include "kit/radiobox.h"
#include "kit/skin.h"
#include "kit/skin_scrollbar.h"

namespace SOUI {

// A new built-in control needs its line here, or the factory manager cannot create it unless it is
// registered elsewhere. STabPage has its own entry because the pages of a STabCtrl are separate
// child windows.
void SObjectDefaultRegister::RegisterWindows(SObjectFactoryMgr* mgr) const {
  mgr->TplRegisterFactory<SWindow>();
  mgr->TplRegisterFactory<SImageWnd>();
  mgr->TplRegisterFactory<SAnimateImgWnd>();
  mgr->TplRegisterFactory<SButton>();
  mgr->TplRegisterFactory<SImageButton>();
  mgr->TplRegisterFactory<SStatic>();
  mgr->TplRegisterFactory<SProgress>();
  mgr->TplRegisterFactory<SCaption>();
  mgr->TplRegisterFactory<SCheckBox>();
  mgr->TplRegisterFactory<SRadioBox>();
  mgr->TplRegisterFactory<STabCtrl>();
  mgr->TplRegisterFactory<STabPage>();
}

// Skins are registered apart from windows, but go into the same manager as the other two kinds.
void SObjectDefaultRegister::RegisterSkins(SObjectFactoryMgr* mgr) const {
  mgr->TplRegisterFactory<SSkinImgList>();
  mgr->TplRegisterFactory<SSkinGradient>();
  mgr->TplRegisterFactory<SSkinColorRect>();
  mgr->TplRegisterFactory<SSkinButton>();
  mgr->TplRegisterFactory<SSkinScrollbar>();
}

// Further animation classes of the kit belong here.
void SObjectDefaultRegister::RegisterAnimations(SObjectFactoryMgr* mgr) const {
  mgr->TplRegisterFactory<SAlphaAnimation>();
  mgr->TplRegisterFactory<STranslateAnimation>();
}

}  // namespace SOUI
