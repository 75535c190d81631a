// IZentariFramework: what the framework's code (message box, browser dialogs, script bridge) asks
// of its host application. The main window implements it and publishes itself as the process-wide
// host (framework/framework_host.h). The operations stand in their fixed slot order; the reserved
// ones keep their places and answer constants.
#pragma once

#include <windows.h>

#include <cstddef>

#include "kit/sstring.h"
#include "kit/types.h"

// The message-box owner value that means "no owner" (0 lets the host choose).
inline HWND NoOwnerWindow() { return reinterpret_cast<HWND>(static_cast<INT_PTR>(-3)); }

class IZentariAsyncRun;
class properties_callback;
class ISimpleBind;
class SZTHostDialog;

namespace SOUI {
class IObjectFactory;
class SWindow;
}  // namespace SOUI

class IZentariFramework {
 public:
  // Interfaces, memory, the main window and the UI thread.
  virtual void* GetInterface(const wchar_t* name) = 0;  // null when nobody answers the name
  virtual void* AllocMemory(size_t bytes) = 0;          // null when there is no memory
  virtual void FreeMemory(void* memory) = 0;            // null is allowed
  virtual bool IsHostFlagSet() = 0;
  // The main window; the UI thread's id goes to uiThreadId when it is not null.
  virtual HWND GetMainWindow(DWORD* uiThreadId) = 0;
  virtual bool IsUIThread() = 0;
  virtual const wchar_t* GetConfigFilePath() = 0;
  virtual void* GetHostData() = 0;

  // Named values shared between modules.
  virtual HRESULT GetSharedData(const wchar_t* key, void* buffer, DWORD* size) = 0;
  virtual HRESULT SetSharedData(const wchar_t* key, const void* data, DWORD size) = 0;
  virtual HRESULT MoveSharedData(const wchar_t* oldKey, const wchar_t* newKey) = 0;

  // Notifications and commands; a completion is run (or released) exactly once.
  virtual HRESULT SendNotify(UINT kind, UINT id, LPARAM parameter, int* result) = 0;
  virtual HRESULT PostNotify(UINT kind, UINT id, LPARAM parameter, IZentariAsyncRun* completion) = 0;
  virtual HRESULT PostCommand(UINT id, LPARAM parameter, IZentariAsyncRun* completion) = 0;

  // Message boxes: owner -3 is none, 0 lets the host choose; button texts end with a null pointer.
  // ShowMessageBox from another thread waits for the user as long as the main window's thread
  // handles messages; when that thread stops answering for 2 s, the system box stands in.
  virtual int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                             const wchar_t* checkText, const wchar_t* const* buttonTexts, int buttonStyle) = 0;
  virtual int PostMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                             const wchar_t* checkText, const wchar_t* const* buttonTexts) = 0;
  virtual void PutErrorLogA(const char* text) = 0;
  virtual void PutErrorLogW(const wchar_t* text) = 0;

  // Texts handed to the host window.
  virtual void PostHostText(const wchar_t* text) = 0;
  virtual void PostHostTextPair(const wchar_t* first, const wchar_t* second) = 0;

  // One-shot events.
  virtual HRESULT AddEventListener(int eventId, IZentariAsyncRun* listener) = 0;
  virtual HRESULT RemoveEventListener(IZentariAsyncRun* listener) = 0;
  virtual void FireEvent(int eventId, bool runOnUIThread) = 0;

  virtual bool ReportAnalytics(const char* eventName, properties_callback* filler) = 0;
  virtual void PostHostString(const wchar_t* text, SOUI::SStringW* target) = 0;

  // Window classes of the kit.
  virtual BOOL RegisterWindowClass(SOUI::IObjectFactory* factory) = 0;
  virtual BOOL UnregisterWindowClass(SOUI::IObjectFactory* factory) = 0;

  virtual int Reserved1() = 0;
  virtual int Reserved2() = 0;
  virtual void Reserved3(INT_PTR a1) = 0;
  virtual int Reserved4() = 0;

  // Windows, layout and text of framework windows.
  virtual HRESULT SetWindowPosText(SOUI::SWindow* window, const wchar_t* format, ...) = 0;
  virtual int MoveWindowInParent(SOUI::SWindow* window, const RECT* rect) = 0;
  virtual HRESULT CheckZTWindow(SOUI::SWindow* window) = 0;
  virtual SOUI::SWindow* CreateChildrenFromResource(const wchar_t* layoutName, SOUI::SWindow* parent,
                                                    bool skipWindow) = 0;
  virtual void RelayoutRootWindow(SOUI::SWND source, bool resizable) = 0;
  virtual HRESULT ShowComponent(int kind, LPARAM argument) = 0;
  virtual HRESULT CloseComponent(int kind, bool flag) = 0;
  virtual int MeasureText(SOUI::SWindow* window, const wchar_t* text, int* height) = 0;
  virtual int FitTextToWidth(SOUI::SWindow* window, wchar_t* text, int maxWidth, const wchar_t* ellipsis,
                             int mode) = 0;
  virtual bool SetBusy(bool enter) = 0;

  virtual HRESULT Reserved5(INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4) = 0;
  virtual HRESULT Reserved6(INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4) = 0;
  virtual HRESULT Reserved7(INT_PTR a1, INT_PTR a2, INT_PTR a3) = 0;
  virtual int Reserved8() = 0;
  virtual int Reserved9(INT_PTR a1, INT_PTR a2) = 0;
  virtual int Reserved10() = 0;
  virtual HRESULT Reserved11(INT_PTR a1, INT_PTR a2) = 0;
  virtual int Reserved12(INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4) = 0;
  virtual void Reserved13(INT_PTR a1, INT_PTR a2, INT_PTR a3) = 0;
  virtual void Reserved14(INT_PTR a1) = 0;

  virtual BOOL ActivateMainWindow() = 0;
  virtual void SetActiveDialog(SZTHostDialog* dialog) = 0;
  virtual SZTHostDialog* GetActiveDialog() = 0;

  virtual bool Reserved15() = 0;
  virtual bool Reserved16(INT_PTR a1) = 0;
  virtual bool Reserved17(INT_PTR a1) = 0;

  // Calls run on another window's thread.
  virtual LRESULT SendBoundCall(HWND window, ISimpleBind* call) = 0;
  virtual BOOL PostBoundCall(HWND window, ISimpleBind* call) = 0;

  virtual bool Reserved18(INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4) = 0;
  virtual bool Reserved19(INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4) = 0;
  virtual bool Reserved20(INT_PTR a1, INT_PTR a2, INT_PTR a3) = 0;
  virtual bool Reserved21(INT_PTR a1) = 0;
  virtual bool Reserved22(INT_PTR a1) = 0;
  virtual int Reserved23() = 0;
  virtual bool Reserved24() = 0;
  virtual int Reserved25() = 0;
  virtual int Reserved26(INT_PTR a1) = 0;
  virtual int Reserved27(INT_PTR a1) = 0;

 protected:
  ~IZentariFramework() = default;  // the host object owns its life
};
