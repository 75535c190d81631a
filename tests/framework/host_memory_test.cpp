// Copies of texts into the framework host's memory.
#include <gtest/gtest.h>

#include "fake_host.h"
#include "framework/host_memory.h"

namespace {

// Each count includes the terminator: with two-byte characters the two-character text needs (2 +
// 1) * 2 = 6 bytes, and the empty text still needs 2.
TEST(CopyToHostMemory, AsksTheHostForTheTextAndItsTerminator) {
  FakeHost host;
  struct CaseW {
    const wchar_t* text;
    size_t bytes;
  } wide[] = {{L"", 2}, {L"a", 4}, {L"\u4E2D\u6587", 6}};
  for (const CaseW& c : wide) {
    // Emptied for each case, so the comparison below also proves that one copy makes exactly one
    // request.
    host.allocations.clear();
    wchar_t* copy = CopyToHostMemoryW(c.text);
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ(c.text, copy);
    EXPECT_EQ(std::vector<size_t>{c.bytes}, host.allocations);
    host.FreeMemory(copy);
  }
  host.allocations.clear();
  char* copy = CopyToHostMemoryA("abc");
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ("abc", copy);
  EXPECT_EQ(std::vector<size_t>{4}, host.allocations);
  host.FreeMemory(copy);
}

TEST(CopyToHostMemory, NullWithoutMemoryHostOrText) {
  {
    // The inner scope ends this host before the last two calls, which have to find none.
    FakeHost host;
    host.refuseMemory = true;
    EXPECT_EQ(nullptr, CopyToHostMemoryA("abc"));
    EXPECT_EQ(nullptr, CopyToHostMemoryW(L"abc"));
    // Memory is granted again, so the null text alone explains the next two nulls.
    host.refuseMemory = false;
    EXPECT_EQ(nullptr, CopyToHostMemoryA(nullptr));
    EXPECT_EQ(nullptr, CopyToHostMemoryW(nullptr));
  }
  EXPECT_EQ(nullptr, CopyToHostMemoryA("abc"));  // no host
  EXPECT_EQ(nullptr, CopyToHostMemoryW(L"abc"));
}

}  // namespace
