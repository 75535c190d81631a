// CDllHelperZORivevirazuv: the makers' "ZORivevirazuv.dll" (main-window registration) from the
// program's own folder, with the same lookup and missing-export rules as CDllHelperDODede.
#pragma once

#include <windows.h>

#include "core/singleton.h"
#include "dll/dll_helper_base.h"

class CDllHelperZORivevirazuv : public CDllHelperBase, public CZTSingleton<CDllHelperZORivevirazuv> {
 public:
  ~CDllHelperZORivevirazuv() override = default;

  // The process-wide object, built and loaded (LoadDefault) by the first call; never released.
  static CDllHelperZORivevirazuv* Instance();
  // Loads program folder + "ZORivevirazuv.dll" (false when one is held).
  bool LoadDefault();

  HWND InteractiveGetMainWnd();
  HWND InteractiveFindWindowW(void* a1, void* a2);
  void InteractiveSetMainWnd(HWND window);
};
