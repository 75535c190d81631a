// A lock and a condition of the system's own slim kind for the unpack's threads, which hand each
// other work many thousand times a second: under Wine the threads library's mutex and condition
// cost the same unpack about a second more of system time.
#pragma once

#include <windows.h>

#include <mutex>

// Meets the standard's Lockable, for std::lock_guard and std::unique_lock.
class SlimLock {
 public:
  SlimLock() = default;
  SlimLock(const SlimLock&) = delete;
  SlimLock& operator=(const SlimLock&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }
  bool try_lock() { return TryAcquireSRWLockExclusive(&lock_) != FALSE; }

 private:
  friend class SlimCondition;
  SRWLOCK lock_ = SRWLOCK_INIT;
};

class SlimCondition {
 public:
  SlimCondition() = default;
  SlimCondition(const SlimCondition&) = delete;
  SlimCondition& operator=(const SlimCondition&) = delete;

  // Waits, with `lock` held, until `ready()` is true.
  template <typename Ready>
  void Wait(std::unique_lock<SlimLock>& lock, Ready ready) {
    while (!ready()) SleepConditionVariableSRW(&condition_, &lock.mutex()->lock_, INFINITE, 0);
  }
  void NotifyAll() { WakeAllConditionVariable(&condition_); }

 private:
  CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};
