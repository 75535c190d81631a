// FrameworkHostWnd: a kit host window that is the framework host (IZentariFramework). It publishes
// itself as the process-wide host while it lives and runs on its window what framework code posts
// or sends to it from any thread (completions, notifications, message boxes, host texts). The
// installer's MainDlg is one; a program that hosts the browser dialogs has its own.
//
// A derived window chains this map last (it ends with the kit's host window) and calls EndHost()
// first in its destructor, so that the window goes while the whole object and its map are there.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "framework/async_run.h"
#include "framework/host_messages.h"
#include "framework/zentari_framework.h"
#include "framework_host/busy_state.h"
#include "framework_host/components.h"
#include "framework_host/event_listeners.h"
#include "framework_host/message_box_request.h"
#include "framework_host/notify_handlers.h"
#include "framework_host/shared_data.h"
#include "framework_host/window_classes.h"
#include "kit/kit.h"

class FrameworkHostWnd : public SOUI::SHostWnd, public IZentariFramework, public ZentariUIComponentExtra {
 public:
  // The window over `layout`; `configFilePath` is what GetConfigFilePath answers (empty: none).
  explicit FrameworkHostWnd(const wchar_t* layout, std::wstring configFilePath = {});
  ~FrameworkHostWnd() override;

  // ---- IZentariFramework (framework_host_wnd*.cpp)
  void* GetInterface(const wchar_t* name) override;
  void* AllocMemory(size_t bytes) override;
  void FreeMemory(void* memory) override;
  bool IsHostFlagSet() override;
  HWND GetMainWindow(DWORD* uiThreadId) override;
  bool IsUIThread() override;
  const wchar_t* GetConfigFilePath() override;
  void* GetHostData() override;
  HRESULT GetSharedData(const wchar_t* key, void* buffer, DWORD* size) override;
  HRESULT SetSharedData(const wchar_t* key, const void* data, DWORD size) override;
  HRESULT MoveSharedData(const wchar_t* oldKey, const wchar_t* newKey) override;
  HRESULT SendNotify(UINT kind, UINT id, LPARAM parameter, int* result) override;
  HRESULT PostNotify(UINT kind, UINT id, LPARAM parameter, IZentariAsyncRun* completion) override;
  HRESULT PostCommand(UINT id, LPARAM parameter, IZentariAsyncRun* completion) override;
  int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                     const wchar_t* checkText, const wchar_t* const* buttonTexts, int buttonStyle) override;
  int PostMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                     const wchar_t* checkText, const wchar_t* const* buttonTexts) override;
  void PutErrorLogA(const char* text) override;
  void PutErrorLogW(const wchar_t* text) override;
  void PostHostText(const wchar_t* text) override;
  void PostHostTextPair(const wchar_t* first, const wchar_t* second) override;
  HRESULT AddEventListener(int eventId, IZentariAsyncRun* listener) override;
  HRESULT RemoveEventListener(IZentariAsyncRun* listener) override;
  void FireEvent(int eventId, bool runOnUIThread) override;
  bool ReportAnalytics(const char* eventName, properties_callback* filler) override;
  void PostHostString(const wchar_t* text, SOUI::SStringW* target) override;
  BOOL RegisterWindowClass(SOUI::IObjectFactory* factory) override;
  BOOL UnregisterWindowClass(SOUI::IObjectFactory* factory) override;
  int Reserved1() override { return 0; }
  int Reserved2() override { return 0; }
  void Reserved3(INT_PTR) override {}
  int Reserved4() override { return 0; }
  HRESULT SetWindowPosText(SOUI::SWindow* window, const wchar_t* format, ...) override;
  int MoveWindowInParent(SOUI::SWindow* window, const RECT* rect) override;
  HRESULT CheckZTWindow(SOUI::SWindow* window) override;
  SOUI::SWindow* CreateChildrenFromResource(const wchar_t* layoutName, SOUI::SWindow* parent, bool skipWindow) override;
  void RelayoutRootWindow(SOUI::SWND source, bool resizable) override;
  HRESULT ShowComponent(int kind, LPARAM argument) override;
  HRESULT CloseComponent(int kind, bool flag) override;
  int MeasureText(SOUI::SWindow* window, const wchar_t* text, int* height) override;
  int FitTextToWidth(SOUI::SWindow* window, wchar_t* text, int maxWidth, const wchar_t* ellipsis, int mode) override;
  bool SetBusy(bool enter) override;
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
  BOOL ActivateMainWindow() override;
  void SetActiveDialog(SZTHostDialog* dialog) override { active_dialog_ = dialog; }
  SZTHostDialog* GetActiveDialog() override { return active_dialog_; }
  bool Reserved15() override { return false; }
  bool Reserved16(INT_PTR) override { return false; }
  bool Reserved17(INT_PTR) override { return false; }
  LRESULT SendBoundCall(HWND window, ISimpleBind* call) override;
  BOOL PostBoundCall(HWND window, ISimpleBind* call) override;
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

  // ---- host operations outside the interface
  // The answer of the notify handler registered for the id (AddNotifyHandler), or 0.
  virtual int DispatchNotify(UINT id, LPARAM parameter);
  void RunDeferredCalls() { busy_.RunDeferred(); }
  // Queues a call that runs when the busy depth (SetBusy) returns to zero; at zero it runs at once.
  void AddDeferredCall(IZentariAsyncRun* call) { busy_.Defer(call); }
  // Cancels every waiting event listener.
  void ClearEventListeners();
  // The owner a framework message box gets: -3 none, another non-zero value itself, 0 the visible
  // active dialog, else the main window (brought forward), else none.
  HWND ResolveMessageBoxOwner(HWND owner);
  void FreePendingMessageBoxes();
  // Adds a component from an outside library (the list takes its reference and, at unloading, the
  // module); its layout rectangle text is "{l, t, r, b}" or "%{l, t, r, b}" (per mille of the root).
  void AddComponent(IZentariUIComponent* component, HMODULE module, const SOUI::SStringW& rectText);
  bool LayoutComponents();
  void UnloadComponents();
  bool BroadcastToComponents(UINT id, LPARAM parameter);

  BEGIN_MSG_MAP_EX(FrameworkHostWnd)
  MESSAGE_HANDLER_EX(WM_CREATE, OnCreateMessage)
  MESSAGE_HANDLER_EX(WM_NCDESTROY, OnNcDestroyMessage)
  MESSAGE_HANDLER_EX(UM_ASYNC_RUN, OnAsyncRunMessage)
  MESSAGE_HANDLER_EX(UM_FRAMEWORK_NOTIFY, OnFrameworkNotifyMessage)
  MESSAGE_HANDLER_EX(UM_FRAMEWORK_COMMAND, OnFrameworkCommandMessage)
  MESSAGE_HANDLER_EX(UM_MESSAGE_BOX, OnMessageBoxMessage)
  MESSAGE_HANDLER_EX(UM_HOST_TEXT, OnHostTextMessage)
  MESSAGE_HANDLER_EX(UM_HOST_TEXT_PAIR, OnHostTextMessage)
  MESSAGE_HANDLER_EX(UM_HOST_STRING, OnHostTextMessage)
  CHAIN_MSG_MAP(SOUI::SHostWnd)
  END_MSG_MAP()

 protected:
  // Stops being the process-wide host and destroys the window (what its queue still holds is
  // freed). A derived window calls it first in its destructor; later calls do nothing.
  void EndHost();

 private:
  // ---- the host's own messages (framework_host_wnd_messages.cpp)
  LRESULT OnCreateMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnNcDestroyMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnAsyncRunMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnFrameworkNotifyMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnFrameworkCommandMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnMessageBoxMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT OnHostTextMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // Frees or cancels what the host's messages still waiting in the queue carry.
  void DrainHostMessages();
  // SendNotify's dispatch on the UI thread: kind 1 the handler table, 2 the makers' DLL, another
  // kind the first component of that kind (E_NOINTERFACE when there is none).
  HRESULT DispatchOnUIThread(UINT kind, UINT id, LPARAM parameter, int* result);
  // Posts a notification or command and hands its completion over (run at once when not posted).
  HRESULT PostWithCompletion(UINT message, WPARAM wparam, LPARAM parameter, IZentariAsyncRun* completion);
  // The framework message box on the UI thread. `onAnswer`, when given, gets the result as soon as
  // the box ends, which for a box with others open above it is before this call returns.
  int ShowOwnMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int checkState,
                        const wchar_t* checkText, const std::vector<std::wstring>& buttonTexts, int buttonStyle,
                        std::function<void(int)> onAnswer = {});

  DWORD ui_thread_id_;
  std::atomic<HWND> host_window_{nullptr};  // the window while it exists, read from any thread
  bool host_flag_ = false;
  SOUI::SStringW config_file_path_;
  unsigned char host_data_[64] = {};
  SharedDataStore shared_data_;
  EventListenerTable listeners_;
  BusyState busy_;
  ComponentList components_;
  WindowClassCounts window_classes_;
  MessageBoxRequest* pending_boxes_ = nullptr;
  SZTHostDialog* active_dialog_ = nullptr;
};
