// Stand-in for the makers' "DODede.dll": answers every export by name and records each call with
// its arguments in "DODede.dll.calls" beside itself. Built once with every export and once without
// ZentariGetVersion and ErrorLog_PutToLog (dodede_partial.def): the .def files choose the exports.
// ZentariGetInterface hands out the framework services of services.h by interface name.
#include <windows.h>

#include <cstdint>
#include <string>

#include "../common/call_record.h"
#include "services.h"

using standin::Hex;
using standin::Record;

namespace {
int g_knownInterface = 42;  // what ZentariGetInterface(L"IKnownService") answers
}

extern "C" {

// The DLL's own entry: without it the linker takes the first DllMain an archive offers, and
// Crypto++'s (its self-test module, which the services' libraries bring along) checks the module's
// integrity and raises an exception while the DLL loads, which a debugged process does not get
// past.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

bool WINAPI ZentariInitializeInterfaces() {
  Record("ZentariInitializeInterfaces");
  return true;
}
bool WINAPI ZentariInitializeRequest(void* a1) {
  Record("ZentariInitializeRequest " + Hex(a1));
  return true;
}
void WINAPI ZentariUninitializeInterfaces() { Record("ZentariUninitializeInterfaces"); }
bool WINAPI ZentariLoadAccelKernel() {
  Record("ZentariLoadAccelKernel");
  return true;
}
void* WINAPI ZentariGetInterface(const wchar_t* name) {
  Record("ZentariGetInterface " + standin::Utf8(name));
  if (name && std::wstring(name) == L"IKnownService") return &g_knownInterface;
  return standin::FindService(name);
}
void WINAPI ZentariOnInitializeOK(void* a1) { Record("ZentariOnInitializeOK " + Hex(a1)); }
int WINAPI ZentariKernelBaseOnNotify(UINT id, LPARAM parameter) {
  Record("ZentariKernelBaseOnNotify " + std::to_string(id) + " " + std::to_string(parameter));
  return static_cast<int>(id * 1000 + parameter);
}
bool WINAPI ZentariGetLauncherMd5(void* a1) {
  Record("ZentariGetLauncherMd5 " + Hex(a1));
  return true;
}
bool WINAPI ZentariGetLocalMACAddr(void* a1, void* a2) {
  Record("ZentariGetLocalMACAddr " + Hex(a1) + " " + Hex(a2));
  return true;
}
bool WINAPI ZentariGetNetworkConnectionWay(void* a1, void* a2) {
  Record("ZentariGetNetworkConnectionWay " + Hex(a1) + " " + Hex(a2));
  return true;
}
bool WINAPI ZentariReportAnalytics(void* a1, void* a2) {
  Record("ZentariReportAnalytics " + Hex(a1) + " " + Hex(a2));
  return true;
}
bool WINAPI ZentariGetVersion(void* a1, void* a2, void* a3) {
  Record("ZentariGetVersion " + Hex(a1) + " " + Hex(a2) + " " + Hex(a3));
  return true;
}
int64_t WINAPI ZentariGetRunTime() {
  Record("ZentariGetRunTime");
  return 0x123456789ABLL;
}
void WINAPI ErrorLog_PutToLog(const wchar_t* text) { Record("ErrorLog_PutToLog " + standin::Utf8(text)); }
bool WINAPI ZentariGetComputerId(void* a1, void* a2, void* a3) {
  Record("ZentariGetComputerId " + Hex(a1) + " " + Hex(a2) + " " + Hex(a3));
  return true;
}
void WINAPI ZentariBootTimeContent(void* a1, void* a2, void* a3) {
  Record("ZentariBootTimeContent " + Hex(a1) + " " + Hex(a2) + " " + Hex(a3));
}
bool WINAPI ZentariGetAccKernelVer(void* a1, void* a2) {
  Record("ZentariGetAccKernelVer " + Hex(a1) + " " + Hex(a2));
  return true;
}
bool WINAPI ZentariGetDriverVer(void* a1, void* a2) {
  Record("ZentariGetDriverVer " + Hex(a1) + " " + Hex(a2));
  return true;
}
bool WINAPI ZentariGetOsVersionInfo(void* a1, void* a2) {
  Record("ZentariGetOsVersionInfo " + Hex(a1) + " " + Hex(a2));
  return true;
}

}  // extern "C"
