// Grows a standard string past what malloc can give and says which exception came out:
// 0 CNewException, 1 std::bad_alloc, 2 something else, 3 nothing.
#include <new>
#include <string>

#include "core/new_exception.h"

int GrowStringTooFar() {
  try {
    std::string s;
    s.reserve(std::size_t{1} << 60);
  } catch (const CNewException&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 1;
  } catch (...) {
    return 2;
  }
  return 3;
}
