// The program's replacement of the global allocation and release functions: malloc and free,
// and CNewException (never std::bad_alloc) when malloc gives nothing. No new-handler, no retry.
// The array and sized forms of libstdc++ call these, and its non-throwing forms catch the
// exception and return null.
#include <cstdlib>
#include <new>

#include "core/new_exception.h"

void* operator new(std::size_t size) {
  // malloc(0) may answer null; a zero-size request still gets a unique pointer.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw CNewException();
}

void operator delete(void* p) noexcept { std::free(p); }

void operator delete(void* p, std::size_t) noexcept { std::free(p); }
