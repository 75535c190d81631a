#include "host_fixture.h"

#include <sstream>

#include "gui_helpers.h"
#include "host_kit.h"
#include "scratch_dir.h"
#include "test_env.h"

namespace {

std::wstring BesideThisProgram(const wchar_t* name) {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe);
  // The erase starts one past the last backslash, so the folder keeps its separator.
  path.erase(path.find_last_of(L'\\') + 1);
  return path + name;
}

}  // namespace

void BrowserHostTest::SetUp() {
  engine = std::make_unique<SOUIEngine>();
  ASSERT_NE(SetUpHostKit(*engine, GetModuleHandleW(nullptr)), 0);
  dir = scratch::FreshDir();
}

void BrowserHostTest::TearDown() {
  window.reset();
  // Messages left over from the window's destruction are handled while the engine still exists.
  kittest::Pump();
  engine.reset();
}

void BrowserHostTest::Open(const std::wstring& config) {
  HostArguments args;
  args.config = config;
  window = std::make_unique<BrowserHostWindow>(args);
  ASSERT_NE(window->Create(nullptr, 0, 0, 0, 0), nullptr);
  // Sent synchronously, so initialisation has run when Open returns.
  window->SendMessage(WM_INITDIALOG);
}

void WriteStandinSettings(const std::string& ini) { scratch::WriteFile(BesideThisProgram(L"DODede.ini"), ini); }

std::vector<std::string> StandinCalls() {
  std::istringstream in(testenv::ReadFileBytes(BesideThisProgram(L"DODede.dll.calls")));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
