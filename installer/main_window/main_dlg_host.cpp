// MainDlg as the framework host: interfaces, memory, the UI thread, shared data, error log,
// analytics and window classes.
#include <cstdlib>

#include "analytics/reporter.h"
#include "dll/dll_helper_dodede.h"
#include "main_window/main_dlg.h"

using namespace SOUI;

// Names are tried in a fixed order: the application object, its resource manager, the dialog's own
// components, then the DLL helper. The first two return directly, so without an application they
// give null and the later sources are not asked.
void* MainDlg::GetInterface(const wchar_t* name) {
  if (!name) return nullptr;
  SApplication* app = SApplication::getSingletonPtr();
  if (wcscmp(name, L"SApplication") == 0) return app;
  if (wcscmp(name, L"SResProviderMgr") == 0) return app ? app->GetResProviderMgr() : nullptr;
  if (void* found = components_.FindInterface(name)) return found;
  return CDllHelperDODede::Instance()->ZentariGetInterface(name);
}

// Pairs with FreeMemory: both use this module's C runtime heap, so a block from here must go back
// there and not to another allocator.
void* MainDlg::AllocMemory(size_t bytes) { return std::malloc(bytes); }

void MainDlg::FreeMemory(void* memory) {
  if (memory) std::free(memory);
}

bool MainDlg::IsHostFlagSet() { return host_flag_; }

HWND MainDlg::GetMainWindow(DWORD* uiThreadId) {
  if (uiThreadId) *uiThreadId = ui_thread_id_;
  return host_window_.load();
}

bool MainDlg::IsUIThread() { return GetCurrentThreadId() == ui_thread_id_; }

const wchar_t* MainDlg::GetConfigFilePath() { return config_file_path_.c_str(); }

void* MainDlg::GetHostData() { return host_data_; }

HRESULT MainDlg::GetSharedData(const wchar_t* key, void* buffer, DWORD* size) {
  return shared_data_.Get(key, buffer, size);
}

HRESULT MainDlg::SetSharedData(const wchar_t* key, const void* data, DWORD size) {
  return shared_data_.Set(key, data, size);
}

HRESULT MainDlg::MoveSharedData(const wchar_t* oldKey, const wchar_t* newKey) {
  return shared_data_.Move(oldKey, newKey);
}

void MainDlg::PutErrorLogW(const wchar_t* text) {
  if (text && *text) CDllHelperDODede::Instance()->ErrorLog_PutToLog(text);
}

// Widens the text from the system ANSI code page and hands it to PutErrorLogW; text that cannot be
// converted is dropped.
void MainDlg::PutErrorLogA(const char* text) {
  if (!text || !*text) return;
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (length <= 0) return;
  // With -1 as the input length the count includes the terminator: "abc" gives 4. Passing c_str()
  // ends the logged text at that null.
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
  PutErrorLogW(wide.c_str());
}

bool MainDlg::ReportAnalytics(const char* eventName, properties_callback* filler) {
  // Without a name nothing is reported, but a given filler still runs once, on a throwaway object.
  if (!eventName) {
    DefaultProperties unused;  // the filler ends only by filling
    if (filler) filler->Fill(&unused);
    return false;
  }
  return CReporter::Instance()->Report(eventName, filler);
}

// Needs the application object, because the factory is registered with its manager; FALSE when
// either is absent.
BOOL MainDlg::RegisterWindowClass(IObjectFactory* factory) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!factory || !app) return FALSE;
  return window_classes_.Register(app->GetObjectFactoryMgr(), *factory);
}

BOOL MainDlg::UnregisterWindowClass(IObjectFactory* factory) {
  SApplication* app = SApplication::getSingletonPtr();
  if (!factory || !app) return FALSE;
  return window_classes_.Unregister(app->GetObjectFactoryMgr(), *factory);
}
