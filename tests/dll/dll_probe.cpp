// Uses the process-wide DODede.dll loader as the framework host does; exit code 0 when the DLL
// beside this program answered (a known interface and its run time), 1 when it did not.
#include <windows.h>

#include "dll/dll_helper_dodede.h"

int main() {
  CDllHelperDODede* loader = CDllHelperDODede::Instance();
  if (loader != CDllHelperDODede::Instance()) return 2;
  void* known = loader->ZentariGetInterface(L"IKnownService");
  const int64_t runTime = loader->ZentariGetRunTime();
  loader->ErrorLog_PutToLog(L"probe");
  return known && runTime == 0x123456789ABLL ? 0 : 1;
}
