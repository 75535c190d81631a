// A program that shows a browser control with its engine running and then only waits, for the
// test that kills it from the Linux side: its engine must end with it.
//   engine_holder REPORT_FILE
// Once the engine is up, REPORT_FILE gets one line: "<Windows pid>". (Its Linux pid is the one the
// test started: Z:\proc\self read from here would name the wineserver, which opens files for Wine.)
#include <windows.h>

#include <fstream>
#include <string>

#include "engine/browser_control.h"
#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

const char kLayout[] = R"(<SOUI width="320" height="240" translucent="0">
  <root><SBaseBrowserEx name="browser" pos="0,0,-0,-0"/></root>
</SOUI>)";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  kittest::KitApp kit;
  SOUI::RegisterBrowserControl(kit.app->GetObjectFactoryMgr());
  SOUI::SHostWnd host;
  if (!kittest::ShowHostFromXml(host, kLayout)) return 3;
  auto* browser = host.FindChildByName2<SOUI::SBaseBrowserEx>(L"browser");
  if (!browser) return 4;
  if (!kittest::PumpUntil([&] { return browser->IsEngineReady() || browser->IsEngineEnded(); }, 60000) ||
      !browser->IsEngineReady())
    return 5;
  const std::string report = argv[1];
  {
    std::ofstream out(report + ".part", std::ios::binary);
    out << GetCurrentProcessId() << "\n";
    if (!out) return 7;
  }
  if (!MoveFileExA((report + ".part").c_str(), report.c_str(), MOVEFILE_REPLACE_EXISTING)) return 8;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
