// The framework's critical-section wrapper and its scoped lock.
#pragma once

#include <windows.h>

// A Win32 critical section: mutual exclusion only, recursive for the thread that holds it
// (each Lock needs its own Unlock).
class CZTCriticalSection {
 public:
  CZTCriticalSection();
  virtual ~CZTCriticalSection();
  CZTCriticalSection(const CZTCriticalSection&) = delete;
  CZTCriticalSection& operator=(const CZTCriticalSection&) = delete;

  void Lock();
  void Unlock();

 private:
  CRITICAL_SECTION section_;
};

// Holds a section entered for the life of the scope, also when an exception unwinds it.
class CZTCriticalSectionLock {
 public:
  explicit CZTCriticalSectionLock(CZTCriticalSection& section);
  ~CZTCriticalSectionLock();
  CZTCriticalSectionLock(const CZTCriticalSectionLock&) = delete;
  CZTCriticalSectionLock& operator=(const CZTCriticalSectionLock&) = delete;

 private:
  CZTCriticalSection* section_;
};
