// ZentariUIComponentExtra: the host's table of notify handlers, one callable per notify id, which
// SendNotify and PostNotify of kind 1 reach. UI thread only.
#pragma once

#include <windows.h>

#include <functional>
#include <unordered_map>

class ZentariUIComponentExtra {
 public:
  using Handler = std::function<int(LPARAM)>;

  virtual ~ZentariUIComponentExtra() = default;
  // Stores the handler under the id, replacing an earlier one; 0.
  virtual int AddNotifyHandler(UINT id, Handler handler);

 protected:
  // The handler's answer for the parameter; 0 when the id has no handler.
  int CallNotifyHandler(UINT id, LPARAM parameter) const;

 private:
  std::unordered_map<UINT, Handler> handlers_;
};
