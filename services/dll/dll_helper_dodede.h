// CDllHelperDODede: the makers' base DLL "DODede.dll" from the program's own folder, loaded by the
// first Instance() call and held for the rest of the process. Every wrapper looks its export up
// anew (under the lock), calls it outside the lock, and answers false, 0 or null (or does nothing)
// when the DLL or the export is missing. Counted arguments are passed through unchanged.
#pragma once

#include <windows.h>

#include <cstdint>

#include "core/singleton.h"
#include "dll/dll_helper_base.h"

class CDllHelperDODede : public CDllHelperBase, public CZTSingleton<CDllHelperDODede> {
 public:
  CDllHelperDODede();  // loads program folder + "DODede.dll"
  ~CDllHelperDODede() override = default;

  static CDllHelperDODede* Instance();
  // The same load on an existing object (false when one is held).
  bool LoadDefault();

  bool ZentariInitializeInterfaces();
  bool ZentariInitializeRequest(void* a1);
  void ZentariUninitializeInterfaces();
  bool ZentariLoadAccelKernel();
  void* ZentariGetInterface(const wchar_t* name);
  void ZentariOnInitializeOK(void* a1);
  int ZentariKernelBaseOnNotify(UINT id, LPARAM parameter);
  bool ZentariGetLauncherMd5(void* a1);
  bool ZentariGetLocalMACAddr(void* a1, void* a2);
  bool ZentariGetNetworkConnectionWay(void* a1, void* a2);
  bool ZentariReportAnalytics(void* a1, void* a2);
  bool ZentariGetVersion(void* a1, void* a2, void* a3);
  int64_t ZentariGetRunTime();
  void ErrorLog_PutToLog(const wchar_t* text);
  bool ZentariGetComputerId(void* a1, void* a2, void* a3);
  void ZentariBootTimeContent(void* a1, void* a2, void* a3);
  bool ZentariGetAccKernelVer(void* a1, void* a2);
  bool ZentariGetDriverVer(void* a1, void* a2);
  bool ZentariGetOsVersionInfo(void* a1, void* a2);

  // Raw export addresses: 0 found, 9 missing export, 8 no DLL (out untouched); with no out, 0.
  int GetProc(void** out, const char* name) { return CDllHelperBase::GetProc(out, name); }
  int GetProcZentariInitializeRequest(void** out) { return GetProc(out, "ZentariInitializeRequest"); }
  int GetProcZentariUninitializeInterfaces(void** out) { return GetProc(out, "ZentariUninitializeInterfaces"); }
  int GetProcZentariGetInterface(void** out) { return GetProc(out, "ZentariGetInterface"); }
  int GetProcZentariOnInitializeOK(void** out) { return GetProc(out, "ZentariOnInitializeOK"); }
  int GetProcZentariKernelBaseOnNotify(void** out) { return GetProc(out, "ZentariKernelBaseOnNotify"); }
  int GetProcZentariGetLauncherMd5(void** out) { return GetProc(out, "ZentariGetLauncherMd5"); }
  int GetProcZentariGetNetworkConnectionWay(void** out) { return GetProc(out, "ZentariGetNetworkConnectionWay"); }
  int GetProcZentariReportAnalytics(void** out) { return GetProc(out, "ZentariReportAnalytics"); }
  int GetProcZentariGetVersion(void** out) { return GetProc(out, "ZentariGetVersion"); }
  int GetProcZentariGetRunTime(void** out) { return GetProc(out, "ZentariGetRunTime"); }
  int GetProcErrorLog_PutToLog(void** out) { return GetProc(out, "ErrorLog_PutToLog"); }
  int GetProcZentariGetComputerId(void** out) { return GetProc(out, "ZentariGetComputerId"); }
  int GetProcZentariBootTimeContent(void** out) { return GetProc(out, "ZentariBootTimeContent"); }
};
