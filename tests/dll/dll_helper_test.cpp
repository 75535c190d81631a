// The loader objects against the stand-in DLLs, each test with its own copy of the DLL (the
// stand-ins record the calls they get in "<dll>.calls" beside themselves).
#include <gtest/gtest.h>

#include <windows.h>

#include <sstream>

#include "dll/dll_helper_dodede.h"
#include "dll/dll_helper_zorivevirazuv.h"
#include "scratch_dir.h"
#include "test_env.h"

namespace {

std::wstring Standin(const wchar_t* sub) { return testenv::BuildDir() + L"\\tests\\standins\\" + sub; }

// A fresh folder holding a copy of the stand-in DLL `sub`; returns the copy's path.
std::wstring CopyOfDll(const wchar_t* sub, const wchar_t* name) {
  const std::wstring target = scratch::FreshDir() + L"\\" + name;
  EXPECT_TRUE(CopyFileW(Standin(sub).c_str(), target.c_str(), FALSE));
  return target;
}

std::vector<std::string> Calls(const std::wstring& dll) {
  std::istringstream in(scratch::ReadFile(dll + L".calls"));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Turns a number into a pointer that serves only as a recognisable value: the log prints it in
// hex, so P(0x11) must come back as "11".
void* P(uintptr_t v) { return reinterpret_cast<void*>(v); }

// A DODede loader whose DLL is the given copy (the constructor's own load is let go first).
struct Loader : CDllHelperDODede {
  // Load refuses while a module is held, so whatever the base constructor loaded has to go first.
  // Free's result is not checked, as it answers false when nothing was loaded.
  explicit Loader(const std::wstring& dll) {
    Free();
    EXPECT_TRUE(Load(dll.c_str()));
  }
};

// Each call passes values that differ from one another, so a swapped, dropped or repeated argument
// changes a log line. Results are checked at the call, the arguments at the end through the log.
TEST(DllHelperDODede, EveryWrapperForwardsItsArgumentsAndResult) {
  const std::wstring dll = CopyOfDll(L"dodede\\DODede.dll", L"DODede.dll");
  Loader d(dll);
  EXPECT_TRUE(d.ZentariInitializeInterfaces());
  EXPECT_TRUE(d.ZentariInitializeRequest(P(0x11)));
  d.ZentariUninitializeInterfaces();
  EXPECT_TRUE(d.ZentariLoadAccelKernel());
  EXPECT_NE(nullptr, d.ZentariGetInterface(L"IKnownService"));
  EXPECT_EQ(nullptr, d.ZentariGetInterface(L"INobody"));
  d.ZentariOnInitializeOK(P(0x22));
  // 7 * 1000 + 9: the result alone shows that both numbers arrived and in which order.
  EXPECT_EQ(7009, d.ZentariKernelBaseOnNotify(7, 9));
  EXPECT_TRUE(d.ZentariGetLauncherMd5(P(0x33)));
  EXPECT_TRUE(d.ZentariGetLocalMACAddr(P(0x41), P(0x42)));
  EXPECT_TRUE(d.ZentariGetNetworkConnectionWay(P(0x51), P(0x52)));
  EXPECT_TRUE(d.ZentariReportAnalytics(P(0x61), P(0x62)));
  // The third value needs all 64 bits; a wrapper that narrowed it would log 73 without the leading
  // ffffffff.
  EXPECT_TRUE(d.ZentariGetVersion(P(0x71), P(0x72), P(0xFFFFFFFF00000073)));
  // Wider than 32 bits, so a return value cut to an int would not match.
  EXPECT_EQ(0x123456789ABLL, d.ZentariGetRunTime());
  // The two non-ASCII characters must reach the log as UTF-8, three bytes each, which the expected
  // list spells out in hex.
  d.ErrorLog_PutToLog(L"\u9519\u8BEF log");
  EXPECT_TRUE(d.ZentariGetComputerId(P(0x81), P(0x82), P(0x83)));
  d.ZentariBootTimeContent(P(0x91), P(0x92), P(0x93));
  EXPECT_TRUE(d.ZentariGetAccKernelVer(P(0xA1), P(0xA2)));
  EXPECT_TRUE(d.ZentariGetDriverVer(P(0xB1), P(0xB2)));
  EXPECT_TRUE(d.ZentariGetOsVersionInfo(P(0xC1), P(0xC2)));
  const std::vector<std::string> expected = {
      "ZentariInitializeInterfaces",
      "ZentariInitializeRequest 11",
      "ZentariUninitializeInterfaces",
      "ZentariLoadAccelKernel",
      "ZentariGetInterface IKnownService",
      "ZentariGetInterface INobody",
      "ZentariOnInitializeOK 22",
      "ZentariKernelBaseOnNotify 7 9",
      "ZentariGetLauncherMd5 33",
      "ZentariGetLocalMACAddr 41 42",
      "ZentariGetNetworkConnectionWay 51 52",
      "ZentariReportAnalytics 61 62",
      "ZentariGetVersion 71 72 ffffffff00000073",
      "ZentariGetRunTime",
      "ErrorLog_PutToLog \xE9\x94\x99\xE8\xAF\xAF log",
      "ZentariGetComputerId 81 82 83",
      "ZentariBootTimeContent 91 92 93",
      "ZentariGetAccKernelVer a1 a2",
      "ZentariGetDriverVer b1 b2",
      "ZentariGetOsVersionInfo c1 c2",
  };
  EXPECT_EQ(expected, Calls(dll));
}

// This DLL lacks ZentariGetVersion and ErrorLog_PutToLog but has ZentariGetRunTime, so one loader
// shows both outcomes. The log then holds the one call that found its export.
TEST(DllHelperDODede, AMissingExportAnswersItsDefaultSilently) {
  const std::wstring dll = CopyOfDll(L"dodede-partial\\DODede.dll", L"DODede.dll");
  Loader d(dll);
  EXPECT_FALSE(d.ZentariGetVersion(P(1), P(2), P(3)));
  d.ErrorLog_PutToLog(L"lost");
  EXPECT_EQ(0x123456789ABLL, d.ZentariGetRunTime());
  EXPECT_EQ((std::vector<std::string>{"ZentariGetRunTime"}), Calls(dll));

  // A marker value, so the check below proves that a missing export sets the pointer to null. The
  // codes are 0 for found and 9 for a loaded module without the export.
  void* out = P(0xBAD);
  EXPECT_EQ(9, d.GetProcZentariGetVersion(&out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(9, d.GetProcErrorLog_PutToLog(&out));
  EXPECT_EQ(0, d.GetProcZentariGetRunTime(&out));
  EXPECT_NE(nullptr, out);
  EXPECT_EQ(0, d.GetProc(&out, "ZentariGetAccKernelVer"));
  EXPECT_EQ(9, d.GetProc(&out, "NoSuchExport"));
  EXPECT_EQ(0, d.GetProc(nullptr, "NoSuchExport"));  // a module and no out
}

TEST(DllHelperDODede, WithoutItsDllEveryWrapperAnswersItsMissingValue) {
  Loader d(CopyOfDll(L"dodede\\DODede.dll", L"DODede.dll"));
  ASSERT_TRUE(d.Free());
  EXPECT_TRUE(d.IsUnloaded());
  EXPECT_FALSE(d.Free());
  EXPECT_FALSE(d.ZentariInitializeInterfaces());
  EXPECT_FALSE(d.ZentariInitializeRequest(P(1)));
  d.ZentariUninitializeInterfaces();
  EXPECT_FALSE(d.ZentariLoadAccelKernel());
  EXPECT_EQ(nullptr, d.ZentariGetInterface(L"IKnownService"));
  d.ZentariOnInitializeOK(P(1));
  EXPECT_EQ(0, d.ZentariKernelBaseOnNotify(7, 9));
  EXPECT_FALSE(d.ZentariGetLauncherMd5(P(1)));
  EXPECT_FALSE(d.ZentariGetLocalMACAddr(P(1), P(2)));
  EXPECT_FALSE(d.ZentariGetNetworkConnectionWay(P(1), P(2)));
  EXPECT_FALSE(d.ZentariReportAnalytics(P(1), P(2)));
  EXPECT_FALSE(d.ZentariGetVersion(P(1), P(2), P(3)));
  EXPECT_EQ(0, d.ZentariGetRunTime());
  d.ErrorLog_PutToLog(L"text");
  EXPECT_FALSE(d.ZentariGetComputerId(P(1), P(2), P(3)));
  d.ZentariBootTimeContent(P(1), P(2), P(3));
  EXPECT_FALSE(d.ZentariGetAccKernelVer(P(1), P(2)));
  EXPECT_FALSE(d.ZentariGetDriverVer(P(1), P(2)));
  EXPECT_FALSE(d.ZentariGetOsVersionInfo(P(1), P(2)));
  void* out = P(0xBAD);
  // 8 means no module at all. Unlike code 9, this path leaves the caller's pointer alone, so a
  // caller has to look at the code before using it.
  EXPECT_EQ(8, d.GetProcZentariGetInterface(&out));
  EXPECT_EQ(P(0xBAD), out);  // untouched
  EXPECT_EQ(8, d.GetProc(nullptr, "ZentariGetRunTime"));
}

TEST(DllHelperBase, LoadsOnceAndAgainAfterFree) {
  const std::wstring dll = CopyOfDll(L"dodede\\DODede.dll", L"DODede.dll");
  CDllHelperDODede d;  // holds the copy beside the test program
  EXPECT_FALSE(d.IsUnloaded());
  EXPECT_FALSE(d.Load(dll.c_str()));  // one module at a time
  EXPECT_FALSE(d.LoadDefault());
  ASSERT_TRUE(d.Free());
  // A refused load leaves the loader empty, so a later valid path still works on the same object.
  EXPECT_FALSE(d.Load(nullptr));
  EXPECT_TRUE(d.IsUnloaded());
  EXPECT_FALSE(d.Load(L"DODede.dll"));  // only a full path: never searched for
  EXPECT_TRUE(d.Load(dll.c_str()));
  EXPECT_EQ(0x123456789ABLL, d.ZentariGetRunTime());
  EXPECT_EQ((std::vector<std::string>{"ZentariGetRunTime"}), Calls(dll));
}

TEST(DllHelperDODede, InstanceIsOneObjectHoldingTheDllBesideTheProgram) {
  CDllHelperDODede* a = CDllHelperDODede::Instance();
  ASSERT_NE(nullptr, a);
  EXPECT_EQ(a, CDllHelperDODede::Instance());
  EXPECT_FALSE(a->IsUnloaded());
  // The mirror of the 7, 9 case above: 9 * 1000 + 7.
  EXPECT_EQ(9007, a->ZentariKernelBaseOnNotify(9, 7));
}

TEST(DllHelperZORivevirazuv, WrappersAndTheirMissingValues) {
  const std::wstring dll = CopyOfDll(L"zorivevirazuv\\ZORivevirazuv.dll", L"ZORivevirazuv.dll");
  CDllHelperZORivevirazuv z;
  EXPECT_TRUE(z.IsUnloaded());  // nothing loaded until asked
  // With no DLL the window getter answers null, and nothing reaches the log, which is why this
  // call is absent from the list below.
  EXPECT_EQ(nullptr, z.InteractiveGetMainWnd());
  ASSERT_TRUE(z.Load(dll.c_str()));
  const HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x4321));
  z.InteractiveSetMainWnd(window);
  EXPECT_EQ(window, z.InteractiveGetMainWnd());
  EXPECT_EQ(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x5678)), z.InteractiveFindWindowW(P(0x1), P(0x2)));
  EXPECT_EQ((std::vector<std::string>{"InteractiveSetMainWnd 4321", "InteractiveGetMainWnd",
                                      "InteractiveFindWindowW 1 2"}),
            Calls(dll));
  ASSERT_TRUE(z.Free());
  EXPECT_EQ(nullptr, z.InteractiveFindWindowW(P(0x1), P(0x2)));

  CDllHelperZORivevirazuv* shared = CDllHelperZORivevirazuv::Instance();
  EXPECT_EQ(shared, CDllHelperZORivevirazuv::Instance());
  // The shared object comes with its DLL loaded, while a locally built one starts empty as checked
  // at the top, so this test depends on a DLL that Instance can find.
  EXPECT_FALSE(shared->IsUnloaded());
}

}  // namespace
