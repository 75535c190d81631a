// CZTCriticalSection and its scoped lock. A section left held makes the other thread's Lock wait
// for ever, so a fault shows as a hung test that CTest's time-out ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <thread>

#include "core/critical_section.h"

namespace {

void EnterAndLeaveOnOtherThread(CZTCriticalSection& cs) {
  std::thread t([&] {
    CZTCriticalSectionLock lock(cs);
  });
  t.join();
}

TEST(CriticalSection, ScopedLockLeavesWhenAnExceptionUnwinds) {
  CZTCriticalSection cs;
  EXPECT_THROW(
      {
        CZTCriticalSectionLock lock(cs);
        throw std::runtime_error("unwind");
      },
      std::runtime_error);
  EnterAndLeaveOnOtherThread(cs);
}

TEST(CriticalSection, OwnerMayEnterAgainAndLeavesAsOften) {
  CZTCriticalSection cs;
  cs.Lock();
  {
    CZTCriticalSectionLock inner(cs);  // same thread: no deadlock
  }
  cs.Unlock();
  EnterAndLeaveOnOtherThread(cs);
}

TEST(CriticalSection, GivesMutualExclusion) {
  CZTCriticalSection cs;
  long long counter = 0;
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      CZTCriticalSectionLock lock(cs);
      long long v = counter;
      if ((i & 255) == 0) SwitchToThread();  // invite the others in while the value is read
      counter = v + 1;
    }
  };
  std::thread a(work), b(work), c(work);
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(60000, counter);
}

}  // namespace
