/*
 * Forwards calls to the exports of DODede.dll. Each wrapper resolves its export by name through
 * the base class, then hands the address and its arguments to CallExport or CallExportVoid, which
 * supply the fallback when the address is null. Nothing is cached, so a wrapper works as soon as a
 * later LoadDefault succeeds.
 */
#include "dll/dll_helper_dodede.h"

#include <string>

#include "process/module_paths.h"

namespace {

CZTSingletonSlot<CDllHelperDODede> g_instance;

}  // namespace

// The load result is dropped: after a failure the object still exists, module_ stays null and the
// wrappers give their fallbacks. Load is virtual, but a call during construction cannot reach an
// override in a class derived from this one.
CDllHelperDODede::CDllHelperDODede() { LoadDefault(); }

CDllHelperDODede* CDllHelperDODede::Instance() {
  return g_instance.Get([] { return new CDllHelperDODede(); });
}

// The temporary path string lives until Load returns, so its c_str() stays valid for the call.
bool CDllHelperDODede::LoadDefault() { return Load((GetModuleFolderW() + L"DODede.dll").c_str()); }

bool CDllHelperDODede::ZentariInitializeInterfaces() {
  return CallExport<bool>(Resolve("ZentariInitializeInterfaces"), false);
}

bool CDllHelperDODede::ZentariInitializeRequest(void* a1) {
  return CallExport<bool>(Resolve("ZentariInitializeRequest"), false, a1);
}

void CDllHelperDODede::ZentariUninitializeInterfaces() { CallExportVoid(Resolve("ZentariUninitializeInterfaces")); }

bool CDllHelperDODede::ZentariLoadAccelKernel() { return CallExport<bool>(Resolve("ZentariLoadAccelKernel"), false); }

// The return type is named explicitly, so nullptr converts to void*, and a null result can come
// from a missing export or from the export itself.
void* CDllHelperDODede::ZentariGetInterface(const wchar_t* name) {
  return CallExport<void*>(Resolve("ZentariGetInterface"), nullptr, name);
}

void CDllHelperDODede::ZentariOnInitializeOK(void* a1) { CallExportVoid(Resolve("ZentariOnInitializeOK"), a1); }

// CallExport builds the function type from the argument types, here int(WINAPI*)(UINT, LPARAM), so
// changing a parameter type in a wrapper changes how the export is called.
int CDllHelperDODede::ZentariKernelBaseOnNotify(UINT id, LPARAM parameter) {
  return CallExport<int>(Resolve("ZentariKernelBaseOnNotify"), 0, id, parameter);
}

bool CDllHelperDODede::ZentariGetLauncherMd5(void* a1) {
  return CallExport<bool>(Resolve("ZentariGetLauncherMd5"), false, a1);
}

bool CDllHelperDODede::ZentariGetLocalMACAddr(void* a1, void* a2) {
  return CallExport<bool>(Resolve("ZentariGetLocalMACAddr"), false, a1, a2);
}

bool CDllHelperDODede::ZentariGetNetworkConnectionWay(void* a1, void* a2) {
  return CallExport<bool>(Resolve("ZentariGetNetworkConnectionWay"), false, a1, a2);
}

bool CDllHelperDODede::ZentariReportAnalytics(void* a1, void* a2) {
  return CallExport<bool>(Resolve("ZentariReportAnalytics"), false, a1, a2);
}

bool CDllHelperDODede::ZentariGetVersion(void* a1, void* a2, void* a3) {
  return CallExport<bool>(Resolve("ZentariGetVersion"), false, a1, a2, a3);
}

// A 0 may mean a missing export as well as a returned 0; GetProcZentariGetRunTime tells the two
// apart.
int64_t CDllHelperDODede::ZentariGetRunTime() { return CallExport<int64_t>(Resolve("ZentariGetRunTime"), 0); }

void CDllHelperDODede::ErrorLog_PutToLog(const wchar_t* text) { CallExportVoid(Resolve("ErrorLog_PutToLog"), text); }

bool CDllHelperDODede::ZentariGetComputerId(void* a1, void* a2, void* a3) {
  return CallExport<bool>(Resolve("ZentariGetComputerId"), false, a1, a2, a3);
}

void CDllHelperDODede::ZentariBootTimeContent(void* a1, void* a2, void* a3) {
  CallExportVoid(Resolve("ZentariBootTimeContent"), a1, a2, a3);
}

bool CDllHelperDODede::ZentariGetAccKernelVer(void* a1, void* a2) {
  return CallExport<bool>(Resolve("ZentariGetAccKernelVer"), false, a1, a2);
}

bool CDllHelperDODede::ZentariGetDriverVer(void* a1, void* a2) {
  return CallExport<bool>(Resolve("ZentariGetDriverVer"), false, a1, a2);
}

bool CDllHelperDODede::ZentariGetOsVersionInfo(void* a1, void* a2) {
  return CallExport<bool>(Resolve("ZentariGetOsVersionInfo"), false, a1, a2);
}
