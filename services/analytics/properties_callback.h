// One-shot fillers of a property set: code that wants to attach properties to an event hands over
// a filler, and whoever makes the set calls Fill once; the filler deletes itself at the end of Fill.
#pragma once

#include <functional>

#include "analytics/properties.h"

class properties_callback {
 public:
  // Writes into `set`, then deletes this object. Call it exactly once.
  virtual void Fill(PropertiesBase* set) = 0;

 protected:
  ~properties_callback() = default;  // only Fill ends a filler's life
};

class properties_impl final : public properties_callback {
 public:
  explicit properties_impl(std::function<void(PropertiesBase*)> fill) : fill_(std::move(fill)) {}
  // Calls the held function (when there is one) with `set`, then deletes this object, also when the
  // function throws.
  void Fill(PropertiesBase* set) override;

 private:
  ~properties_impl() = default;
  std::function<void(PropertiesBase*)> fill_;
};

// A new filler that takes over `fill`.
properties_callback* MakePropertiesCallback(std::function<void(PropertiesBase*)> fill);
