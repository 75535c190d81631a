/*
 * Forwards main-window calls to the exports of ZORivevirazuv.dll, resolving each by name on every
 * call.
 */
#include "dll/dll_helper_zorivevirazuv.h"

#include "process/module_paths.h"

namespace {

CZTSingletonSlot<CDllHelperZORivevirazuv> g_instance;

}  // namespace

CDllHelperZORivevirazuv* CDllHelperZORivevirazuv::Instance() {
  return g_instance.Get([] {
    auto* helper = new CDllHelperZORivevirazuv();
    // Loaded here and not in a constructor, so an object made without Instance() holds no DLL
    // until LoadDefault is called. A failed load still yields the helper, whose wrappers then
    // return null or do nothing.
    helper->LoadDefault();
    return helper;
  });
}

bool CDllHelperZORivevirazuv::LoadDefault() { return Load((GetModuleFolderW() + L"ZORivevirazuv.dll").c_str()); }

HWND CDllHelperZORivevirazuv::InteractiveGetMainWnd() {
  return CallExport<HWND>(Resolve("InteractiveGetMainWnd"), nullptr);
}

HWND CDllHelperZORivevirazuv::InteractiveFindWindowW(void* a1, void* a2) {
  return CallExport<HWND>(Resolve("InteractiveFindWindowW"), nullptr, a1, a2);
}

void CDllHelperZORivevirazuv::InteractiveSetMainWnd(HWND window) {
  CallExportVoid(Resolve("InteractiveSetMainWnd"), window);
}
