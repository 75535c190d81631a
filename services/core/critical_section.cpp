/*
 * Forwards to the Win32 critical-section calls and ties entering and leaving to a scope.
 */
#include "core/critical_section.h"

CZTCriticalSection::CZTCriticalSection() { InitializeCriticalSection(&section_); }

CZTCriticalSection::~CZTCriticalSection() { DeleteCriticalSection(&section_); }

void CZTCriticalSection::Lock() { EnterCriticalSection(&section_); }

void CZTCriticalSection::Unlock() { LeaveCriticalSection(&section_); }

// Keeps only the address, so the section must outlive the lock.
CZTCriticalSectionLock::CZTCriticalSectionLock(CZTCriticalSection& section) : section_(&section) {
  section_->Lock();
}

CZTCriticalSectionLock::~CZTCriticalSectionLock() { section_->Unlock(); }
