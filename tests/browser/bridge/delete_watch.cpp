/*
 * Compares each address passing through the global operators with one watched address, kept in
 * atomics because any thread may allocate or free. The watch holds only an address and never reads
 * the object.
 */
#include "delete_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<const void*> g_watched{nullptr};
std::atomic<int> g_frees{0};

}  // namespace

DeleteWatch::DeleteWatch(const void* object) {
  // Zeroed before the address is set, so a free on another thread right after that is not lost.
  g_frees = 0;
  g_watched = object;
}

DeleteWatch::~DeleteWatch() { g_watched = nullptr; }

int DeleteWatch::Frees() const { return g_frees; }

void* operator new(std::size_t size) {
  // operator new must return a non-null pointer even for size 0, which malloc does not promise.
  void* memory = std::malloc(size ? size : 1);
  if (!memory) throw std::bad_alloc();
  // The memory is another object's now: its frees are not the watched object's.
  const void* watched = memory;
  g_watched.compare_exchange_strong(watched, nullptr);
  return memory;
}

void operator delete(void* memory) noexcept {
  if (memory && memory == g_watched.load()) ++g_frees;
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }
