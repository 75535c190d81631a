// A host component of the test's kind: it answers interface names with the test's services and
// records the notifications it is handed (with a copy of a login record, watched from then on).
#pragma once

#include <memory>
#include <vector>

#include "bridge_test_services.h"
#include "browser/bridge/module_params.h"
#include "delete_watch.h"
#include "framework/ui_component.h"

class TestComponent : public IZentariUIComponent {
 public:
  struct Received {
    UINT id;
    LPARAM parameter;
    DWORD thread;
    ZTModuleParamLoginRegistInfo login;
  };

  explicit TestComponent(int kind, TestServices* services = nullptr) : kind_(kind), services_(services) {}
  std::vector<Received> received;
  std::unique_ptr<DeleteWatch> loginRecord;

  void* GetInterface(const wchar_t* name) override { return services_ ? services_->Find(name) : nullptr; }
  void Release() override {}
  int GetKind() override { return kind_; }
  HRESULT Layout(const RECT*) override { return S_OK; }
  HRESULT Show(LPARAM) override { return S_OK; }
  HRESULT Close(LPARAM) override { return S_OK; }
  int Notify(UINT id, LPARAM parameter) override {
    Received r{id, parameter, GetCurrentThreadId(), {}};
    if (kind_ == static_cast<int>(NOTIFY_USER_LOGIN.kind) && id == NOTIFY_USER_LOGIN.id) {
      r.login = *reinterpret_cast<const ZTModuleParamLoginRegistInfo*>(parameter);
      loginRecord.reset();
      loginRecord = std::make_unique<DeleteWatch>(reinterpret_cast<const void*>(parameter));
    }
    received.push_back(r);
    return 0;
  }

 private:
  int kind_;
  TestServices* services_;
};
