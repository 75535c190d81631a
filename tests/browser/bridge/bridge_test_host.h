// A framework host for the bridge's tests: its services, the real shared-data store, and a record
// of the notifications, analytics events and message boxes it was handed. Notifications are handled
// at once: the login record is watched from then on, and the completion is run or cancelled as
// the test says.
#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge_test_services.h"
#include "delete_watch.h"
#include "browser/bridge/module_params.h"
#include "fake_host.h"
#include "framework_host/shared_data.h"

class BridgeTestHost : public FakeHost {
 public:
  using FakeHost::FakeHost;

  struct Notice {
    UINT kind, id;
    LPARAM parameter;
    bool hadCompletion;
    ZTModuleParamLoginRegistInfo login;  // a copy of the record of a NOTIFY_USER_LOGIN
  };
  struct Event {
    std::string name;
    Json::Value properties;  // what the filler set, null for nothing
  };
  struct Box {
    HWND owner;
    std::wstring text, caption;
    UINT type;
  };

  TestServices services;
  SharedDataStore shared;
  bool cancelCompletions = false;  // cancel instead of run
  std::vector<Notice> notices;
  std::unique_ptr<DeleteWatch> loginRecord;  // watches the last login record from its notification on
  std::vector<Event> events;
  std::vector<Box> boxes;

  void* GetInterface(const wchar_t* name) override { return services.Find(name); }
  HRESULT GetSharedData(const wchar_t* key, void* buffer, DWORD* size) override {
    return shared.Get(key, buffer, size);
  }
  HRESULT SetSharedData(const wchar_t* key, const void* data, DWORD size) override {
    return shared.Set(key, data, size);
  }
  HRESULT PostNotify(UINT kind, UINT id, LPARAM parameter, IZentariAsyncRun* completion) override;
  bool ReportAnalytics(const char* eventName, properties_callback* filler) override;
  int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type, int, const wchar_t*,
                     const wchar_t* const*, int) override;
};
