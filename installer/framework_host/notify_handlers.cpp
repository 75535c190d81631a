/*
 * Stores callables by notify id and passes a called one's answer back.
 */
#include "framework_host/notify_handlers.h"

int ZentariUIComponentExtra::AddNotifyHandler(UINT id, Handler handler) {
  handlers_[id] = std::move(handler);
  return 0;
}

int ZentariUIComponentExtra::CallNotifyHandler(UINT id, LPARAM parameter) const {
  auto it = handlers_.find(id);
  // Calling an empty std::function would throw, so it answers 0 like a missing one.
  if (it == handlers_.end() || !it->second) return 0;
  return it->second(parameter);
}
