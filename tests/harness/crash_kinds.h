// Crashes on purpose. Uncaught, each ends a Wine process with the low byte of its exception code as
// a Linux parent sees it (5 for a bad read or write, 29 for an illegal instruction), and now and
// then with 0 whatever the crash; a Windows parent sees the whole exception code.
#pragma once

#include <cstdint>
#include <cstring>

namespace crashes {

inline void NullWrite() { *static_cast<volatile int*>(nullptr) = 1; }
inline void IllegalInstruction() { __asm__ volatile("ud2"); }
inline void HighAddressWrite() { *reinterpret_cast<volatile int*>(UINT64_C(0x7ffffffff000)) = 1; }

// Runs the crash named `kind` ("null", "illegal", "high"); false for an unknown name.
inline bool Crash(const char* kind) {
  if (std::strcmp(kind, "null") == 0) NullWrite();
  if (std::strcmp(kind, "illegal") == 0) IllegalInstruction();
  if (std::strcmp(kind, "high") == 0) HighAddressWrite();
  return false;
}

}  // namespace crashes
