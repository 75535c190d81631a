// The program's global allocation function: CNewException when malloc fails, null from the
// non-throwing forms, ordinary memory otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/new_exception.h"

namespace {

// 2^60 bytes is more than a process can be given, yet still below the string and vector max_size,
// so reserve gets as far as the allocator instead of throwing std::length_error. The shift needs a
// 64-bit size_t.
constexpr std::size_t kTooBig = std::size_t{1} << 60;

// Keeps the compiler from eliding a new-expression whose result is never used.
void* volatile g_escape = nullptr;

// Runs f and turns the outcome into a text, so that a failing EXPECT_STREQ prints which exception
// came out.
template <typename F>
const char* WhatEscapes(F f) {
  // Handlers are tried in order, so CNewException has to stand before std::bad_alloc; if it
  // derives from bad_alloc, the reverse order would hide it.
  try {
    f();
  } catch (const CNewException&) {
    return "CNewException";
  } catch (const std::bad_alloc&) {
    return "bad_alloc";
  } catch (...) {
    return "other";
  }
  return "nothing";
}

TEST(GlobalNew, ExhaustionThrowsCNewExceptionFromEveryThrowingRoad) {
  // A direct call of the operator function; when it throws, the delete around it is not reached.
  EXPECT_STREQ("CNewException", WhatEscapes([] { ::operator delete(::operator new(kTooBig)); }));
  EXPECT_STREQ("CNewException", WhatEscapes([] { g_escape = new char[kTooBig]; }));
  EXPECT_STREQ("CNewException", WhatEscapes([] { std::string s; s.reserve(kTooBig); }));
  EXPECT_STREQ("CNewException", WhatEscapes([] { std::vector<char> v; v.reserve(kTooBig); }));
}

TEST(GlobalNew, NonThrowingFormsAnswerNull) {
  EXPECT_EQ(nullptr, ::operator new(kTooBig, std::nothrow));
  g_escape = new (std::nothrow) char[kTooBig];
  EXPECT_EQ(nullptr, g_escape);
}

// Both blocks stay allocated until after the comparison, because an address freed earlier could be
// handed out again.
TEST(GlobalNew, ZeroSizeGivesDistinctUsablePointers) {
  void* a = ::operator new(0);
  void* b = ::operator new(0);
  EXPECT_NE(nullptr, a);
  EXPECT_NE(a, b);
  ::operator delete(a);
  ::operator delete(b);
}

TEST(GlobalNew, OrdinaryAllocationsWork) {
  auto p = std::make_unique<std::string>(1000, 'x');
  p->append(100000, 'y');
  EXPECT_EQ(101000u, p->size());
}

}  // namespace
