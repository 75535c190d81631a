/*
 * Runs a filler's function once and frees the filler.
 */
#include "analytics/properties_callback.h"

#include <memory>

void properties_impl::Fill(PropertiesBase* set) {
  // The destructor is private, so std::default_delete could not call it; this local struct can.
  struct Deleter {
    void operator()(properties_impl* p) const { delete p; }
  };
  std::unique_ptr<properties_impl, Deleter> self(this);  // one use, whatever the function does
  if (fill_) fill_(set);
}

properties_callback* MakePropertiesCallback(std::function<void(PropertiesBase*)> fill) {
  return new properties_impl(std::move(fill));
}
