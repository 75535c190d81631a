// FrameworkHostWnd: its life as the process-wide host; interfaces, memory, the UI thread, shared
// data, error log, analytics and window classes.
#include "framework_host/framework_host_wnd.h"

#include <cstdlib>

#include "analytics/reporter.h"
#include "dll/dll_helper_dodede.h"
#include "framework/framework_host.h"

using namespace SOUI;

// The constructing thread is recorded as the UI thread, so the object must be built on the thread
// that will create and run its window.
FrameworkHostWnd::FrameworkHostWnd(const wchar_t* layout, std::wstring configFilePath)
    : SHostWnd(layout), ui_thread_id_(GetCurrentThreadId()), config_file_path_(configFilePath.c_str()) {
  SetFramework(this);
}

// The window ends first: draining its queue may still cancel calls, and the members must exist for
// that. The listeners still in the table are cancelled after it.
FrameworkHostWnd::~FrameworkHostWnd() {
  EndHost();
  ClearEventListeners();
  FreePendingMessageBoxes();
}

void FrameworkHostWnd::EndHost() {
  // The pointer is cleared only while it still names this object, so a host that has since
  // published itself stays in place.
  if (GetFramework() == this) SetFramework(nullptr);
  // The window goes while the object is whole, so that what waits in its queue is freed.
  if (IsWindow()) DestroyWindow();
}

// Two names are answered from the application object, then the components are asked in list order,
// and the helper DLL comes last. A component therefore cannot replace the two fixed names, but it
// can answer ahead of the DLL.
void* FrameworkHostWnd::GetInterface(const wchar_t* name) {
  if (!name) return nullptr;
  SApplication* app = SApplication::getSingletonPtr();
  if (wcscmp(name, L"SApplication") == 0) return app;
  if (wcscmp(name, L"SResProviderMgr") == 0) return app ? app->GetResProviderMgr() : nullptr;
  if (void* found = components_.FindInterface(name)) return found;
  return CDllHelperDODede::Instance()->ZentariGetInterface(name);
}

// Comes from this module's C runtime heap, so the block has to go back through FreeMemory, not
// through another module's free.
void* FrameworkHostWnd::AllocMemory(size_t bytes) { return std::malloc(bytes); }

void FrameworkHostWnd::FreeMemory(void* memory) {
  if (memory) std::free(memory);
}

bool FrameworkHostWnd::IsHostFlagSet() { return host_flag_; }

// The thread id is written even when there is no window. The handle is read atomically, so worker
// threads may call this while the window is created or destroyed.
HWND FrameworkHostWnd::GetMainWindow(DWORD* uiThreadId) {
  if (uiThreadId) *uiThreadId = ui_thread_id_;
  return host_window_.load();
}

bool FrameworkHostWnd::IsUIThread() { return GetCurrentThreadId() == ui_thread_id_; }

const wchar_t* FrameworkHostWnd::GetConfigFilePath() { return config_file_path_.c_str(); }

void* FrameworkHostWnd::GetHostData() { return host_data_; }

HRESULT FrameworkHostWnd::GetSharedData(const wchar_t* key, void* buffer, DWORD* size) {
  return shared_data_.Get(key, buffer, size);
}

HRESULT FrameworkHostWnd::SetSharedData(const wchar_t* key, const void* data, DWORD size) {
  return shared_data_.Set(key, data, size);
}

HRESULT FrameworkHostWnd::MoveSharedData(const wchar_t* oldKey, const wchar_t* newKey) {
  return shared_data_.Move(oldKey, newKey);
}

void FrameworkHostWnd::PutErrorLogW(const wchar_t* text) {
  if (text && *text) CDllHelperDODede::Instance()->ErrorLog_PutToLog(text);
}

void FrameworkHostWnd::PutErrorLogA(const char* text) {
  if (!text || !*text) return;
  // A source length of -1 makes the count include the terminating null: "abc" gives 4. Zero means
  // the conversion failed, and nothing is logged.
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 0) return;
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  PutErrorLogW(wide.c_str());
}

bool FrameworkHostWnd::ReportAnalytics(const char* eventName, properties_callback* filler) {
  if (!eventName) {
    // Without an event name nothing is reported, yet the filler still gets its one Fill call, on
    // properties that are thrown away.
    DefaultProperties unused;  // the filler ends only by filling
    if (filler) filler->Fill(&unused);
    return false;
  }
  return CReporter::Instance()->Report(eventName, filler);
}

// Fails when there is no application object yet, so window classes can be registered only after
// SApplication exists.
BOOL FrameworkHostWnd::RegisterWindowClass(IObjectFactory* factory) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!factory || !app) return FALSE;
  return window_classes_.Register(app->GetObjectFactoryMgr(), *factory);
}

BOOL FrameworkHostWnd::UnregisterWindowClass(IObjectFactory* factory) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!factory || !app) return FALSE;
  return window_classes_.Unregister(app->GetObjectFactoryMgr(), *factory);
}
