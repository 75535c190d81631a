// A named handler of one kind of download request from a page; the owner is the window of the
// dialog that uses it, set before first use.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

#include "browser/client_handler_impl.h"

// The page a request came from, where a handler's later page callback may go: the dialog that took
// the request (its serial among the live dialogs, browser/dialogs/live_dialogs.h; 0 for none) and
// the origin of the document that asked.
struct RequestPage {
  uint64_t dialog = 0;
  std::wstring origin;
};

class CustomBrowserEvtHandler : public CZTBrowserClientImpl {
 public:
  explicit CustomBrowserEvtHandler(const std::wstring& name) : name_(name) {}
  ~CustomBrowserEvtHandler() override = default;

  std::wstring GetName() const { return name_; }
  void SetOwner(uint32_t owner) { owner_ = owner; }
  uint32_t GetOwner() const { return owner_; }
  // Answers one request (the parsed request object) with the complete answer text.
  virtual std::wstring Handle(const Json::Value& param) = 0;
  // The same for a request of a known page; a handler that calls the page back later does so only
  // there. By default the page is not needed.
  virtual std::wstring HandleFrom(const RequestPage& page, const Json::Value& param) {
    (void)page;
    return Handle(param);
  }

 private:
  const std::wstring name_;
  uint32_t owner_ = 0;
};
