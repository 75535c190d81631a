/*
 * Measures a text, allocates from the host and copies the bytes, so the receiver can free them
 * through the same host.
 */
#include "framework/host_memory.h"

#include <cstring>
#include <cwchar>

#include "framework/framework_host.h"

namespace {

template <typename C>
C* CopyToHost(const C* text, size_t length) {
  IZentariFramework* host = GetFramework();
  if (!text || !host) return nullptr;
  // The extra character carries the terminator: L"ab" takes (2 + 1) * 2 = 6 bytes.
  const size_t bytes = (length + 1) * sizeof(C);
  void* memory = host->AllocMemory(bytes);
  if (!memory) return nullptr;
  std::memcpy(memory, text, bytes);
  return static_cast<C*>(memory);
}

}  // namespace

char* CopyToHostMemoryA(const char* text) { return CopyToHost(text, text ? std::strlen(text) : 0); }

wchar_t* CopyToHostMemoryW(const wchar_t* text) { return CopyToHost(text, text ? std::wcslen(text) : 0); }
