// Lazily built process-wide objects: the CZTSingleton marker and the one getter protocol that
// every such object's Instance() uses.
//
//   class Analytics : public CZTSingleton<Analytics> { ... };
//   namespace { CZTSingletonSlot<Analytics> g_analytics; }   // constant-initialised, no order issue
//   Analytics* Analytics::Instance() { return g_analytics.Get([] { return new Analytics(); }); }
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

// Marks a class as a lazily built process-wide object. It has no members.
template <typename T>
class CZTSingleton {};

// The process-wide pointer of one such object, null until the first Get.
//
// Get: compare-and-exchange the pointer from null to a "being built" marker. The caller that wins
// builds the object completely (loading a DLL, seeding a generator, ...) while the marker stands,
// then publishes it; every other caller gives up its time slice until the object is there. No
// lock, no time-out. A build that throws puts the pointer back to null so that a later call tries
// again. The object's constructor must not call its own getter: it would wait for itself.
template <typename T>
class CZTSingletonSlot {
 public:
  constexpr CZTSingletonSlot() noexcept = default;
  CZTSingletonSlot(const CZTSingletonSlot&) = delete;
  CZTSingletonSlot& operator=(const CZTSingletonSlot&) = delete;

  // build: a callable returning a new T*, called at most once per life of the object.
  template <typename Build>
  T* Get(Build&& build) {
    for (;;) {
      std::uintptr_t found = 0;
      if (value_.compare_exchange_strong(found, kBuilding)) break;  // this caller builds
      if (found != kBuilding) return reinterpret_cast<T*>(found);
      SwitchToThread();
    }
    T* object = nullptr;
    try {
      object = build();
    } catch (...) {
      value_.exchange(0);
      throw;
    }
    value_.exchange(reinterpret_cast<std::uintptr_t>(object));
    return object;
  }

  // Takes the object out and deletes it; the next Get builds a fresh one. Callers make sure that
  // nobody uses the object any more; a release that meets a build in progress waits for it.
  void Release() {
    std::uintptr_t found = value_.load();
    for (;;) {
      if (found == kBuilding) {
        SwitchToThread();
        found = value_.load();
        continue;
      }
      if (value_.compare_exchange_strong(found, 0)) break;
    }
    delete reinterpret_cast<T*>(found);
  }

 private:
  static constexpr std::uintptr_t kBuilding = 1;
  std::atomic<std::uintptr_t> value_{0};
};
