// A framework host for tests: a main window of the test's choosing (or none) and the C heap as
// its allocator, with the sizes it was asked for. Every other operation answers a neutral value.
#pragma once

#include <vector>

#include "framework/zentari_framework.h"

// Keep one instance alive at a time. A second one replaces the first as the process-wide host, and
// its destructor leaves no host at all instead of bringing the first back.
class FakeHost : public IZentariFramework {
 public:
  // Publishes itself as the process-wide host; the destructor withdraws it.
  explicit FakeHost(HWND mainWindow = nullptr);
  ~FakeHost();
  // A copy would not publish itself, yet its destructor would withdraw the original, so copying is
  // ruled out.
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // Not owned: the fake does not destroy it, so the test must keep it alive as long as needed. It
  // is read at each GetMainWindow call, so a test can change it midway.
  HWND mainWindow = nullptr;
  // Makes AllocMemory return null, to take callers down their out-of-memory path.
  bool refuseMemory = false;
  // Refused requests are recorded too, since the size is stored before the refusal is decided.
  std::vector<size_t> allocations;  // byte counts asked of AllocMemory

  void* GetInterface(const wchar_t*) override { return nullptr; }
  void* AllocMemory(size_t bytes) override;
  // Pairs with AllocMemory's malloc, so pass only blocks that came from there; null is fine.
  void FreeMemory(void* memory) override;
  bool IsHostFlagSet() override { return false; }
  // The id is that of the thread that created the window, not of the caller, and 0 without a
  // window. The pointer may be null when only the window is wanted.
  HWND GetMainWindow(DWORD* uiThreadId) override;
  // False on every thread, even the one that owns mainWindow, so code that asks this takes its
  // off-thread path.
  bool IsUIThread() override { return false; }
  const wchar_t* GetConfigFilePath() override { return L""; }
  void* GetHostData() override { return nullptr; }
  // Fails without touching the buffer or the size, so a caller must not read either afterwards.
  HRESULT GetSharedData(const wchar_t*, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT SetSharedData(const wchar_t*, const void*, DWORD) override { return E_NOTIMPL; }
  HRESULT MoveSharedData(const wchar_t*, const wchar_t*) override { return E_NOTIMPL; }
  HRESULT SendNotify(UINT, UINT, LPARAM, int*) override { return E_NOTIMPL; }
  // The work object is neither run, cancelled nor freed here or in PostCommand, so it stays with
  // the caller, who has to end it.
  HRESULT PostNotify(UINT, UINT, LPARAM, IZentariAsyncRun*) override { return E_NOTIMPL; }
  HRESULT PostCommand(UINT, LPARAM, IZentariAsyncRun*) override { return E_NOTIMPL; }
  int ShowMessageBox(HWND, const wchar_t*, const wchar_t*, UINT, int, const wchar_t*, const wchar_t* const*,
                     int) override { return 0; }
  int PostMessageBox(HWND, const wchar_t*, const wchar_t*, UINT, int, const wchar_t*, const wchar_t* const*) override {
    return 0;
  }
  void PutErrorLogA(const char*) override {}
  void PutErrorLogW(const wchar_t*) override {}
  void PostHostText(const wchar_t*) override {}
  void PostHostTextPair(const wchar_t*, const wchar_t*) override {}
  // The listener is not stored, so FireEvent below has nobody to call.
  HRESULT AddEventListener(int, IZentariAsyncRun*) override { return E_NOTIMPL; }
  HRESULT RemoveEventListener(IZentariAsyncRun*) override { return E_NOTIMPL; }
  void FireEvent(int, bool) override {}
  // Reports success, unlike most answers here, but does not call the callback, so a test cannot
  // see the properties through this fake.
  bool ReportAnalytics(const char*, properties_callback*) override { return true; }
  void PostHostString(const wchar_t*, SOUI::SStringW*) override {}
  BOOL RegisterWindowClass(SOUI::IObjectFactory*) override { return FALSE; }
  BOOL UnregisterWindowClass(SOUI::IObjectFactory*) override { return FALSE; }
  int Reserved1() override { return 0; }
  int Reserved2() override { return 0; }
  void Reserved3(INT_PTR) override {}
  int Reserved4() override { return 0; }
  // The variable arguments are not read, so a wrong format or argument list goes unnoticed under
  // this host.
  HRESULT SetWindowPosText(SOUI::SWindow*, const wchar_t*, ...) override { return E_NOTIMPL; }
  int MoveWindowInParent(SOUI::SWindow*, const RECT*) override { return 0; }
  HRESULT CheckZTWindow(SOUI::SWindow*) override { return E_INVALIDARG; }
  SOUI::SWindow* CreateChildrenFromResource(const wchar_t*, SOUI::SWindow*, bool) override { return nullptr; }
  void RelayoutRootWindow(SOUI::SWND, bool) override {}
  // Answers as if no component existed, with a code that callers can tell from the E_NOTIMPL used
  // elsewhere.
  HRESULT ShowComponent(int, LPARAM) override { return E_NOINTERFACE; }
  HRESULT CloseComponent(int, bool) override { return E_NOINTERFACE; }
  // The -1 comes with the output left unset; FitTextToWidth likewise leaves the text buffer as it
  // was.
  int MeasureText(SOUI::SWindow*, const wchar_t*, int*) override { return -1; }
  int FitTextToWidth(SOUI::SWindow*, wchar_t*, int, const wchar_t*, int) override { return -1; }
  bool SetBusy(bool) override { return false; }
  HRESULT Reserved5(INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return E_NOTIMPL; }
  HRESULT Reserved6(INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return E_NOTIMPL; }
  HRESULT Reserved7(INT_PTR, INT_PTR, INT_PTR) override { return E_NOTIMPL; }
  int Reserved8() override { return 0; }
  int Reserved9(INT_PTR, INT_PTR) override { return 0; }
  int Reserved10() override { return 0; }
  HRESULT Reserved11(INT_PTR, INT_PTR) override { return E_NOTIMPL; }
  int Reserved12(INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
  void Reserved13(INT_PTR, INT_PTR, INT_PTR) override {}
  void Reserved14(INT_PTR) override {}
  BOOL ActivateMainWindow() override { return FALSE; }
  void SetActiveDialog(SZTHostDialog*) override {}
  // Stays null even after SetActiveDialog, which drops its argument.
  SZTHostDialog* GetActiveDialog() override { return nullptr; }
  bool Reserved15() override { return false; }
  bool Reserved16(INT_PTR) override { return false; }
  bool Reserved17(INT_PTR) override { return false; }
  // The bound call is not invoked, so the 0 is no result of it. PostBoundCall also leaves its
  // object alone and returns FALSE.
  LRESULT SendBoundCall(HWND, ISimpleBind*) override { return 0; }
  BOOL PostBoundCall(HWND, ISimpleBind*) override { return FALSE; }
  bool Reserved18(INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return false; }
  bool Reserved19(INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return false; }
  bool Reserved20(INT_PTR, INT_PTR, INT_PTR) override { return false; }
  bool Reserved21(INT_PTR) override { return false; }
  bool Reserved22(INT_PTR) override { return false; }
  int Reserved23() override { return 0; }
  bool Reserved24() override { return false; }
  int Reserved25() override { return 0; }
  int Reserved26(INT_PTR) override { return 0; }
  int Reserved27(INT_PTR) override { return 0; }
};
