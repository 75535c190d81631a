// A named handler of one kind of download request from a page; the owner is the window of the
// dialog that uses it, set before first use.
#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>

#include "browser/client_handler_impl.h"

class CustomBrowserEvtHandler : public CZTBrowserClientImpl {
 public:
  explicit CustomBrowserEvtHandler(const std::wstring& name) : name_(name) {}
  ~CustomBrowserEvtHandler() override = default;

  std::wstring GetName() const { return name_; }
  void SetOwner(uint32_t owner) { owner_ = owner; }
  uint32_t GetOwner() const { return owner_; }
  // Answers one request (the parsed request object) with the complete answer text.
  virtual std::wstring Handle(const Json::Value& param) = 0;

 private:
  const std::wstring name_;
  uint32_t owner_ = 0;
};
