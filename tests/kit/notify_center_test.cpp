// Running functions on the UI thread from workers: posted and waiting, inside modal runs.
#include <stdexcept>
#include <thread>

#include "gui_helpers.h"
#include "kit_fixture.h"

namespace {

using namespace SOUI;

class KitNotifyCenter : public kittest::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    kit->app->EnableNotifyCenter(TRUE, 20);
    center = SNotifyCenter::getSingletonPtr();
    ASSERT_NE(center, nullptr);
  }
  SNotifyCenter* center = nullptr;
  const DWORD ui = GetCurrentThreadId();
};

TEST_F(KitNotifyCenter, PostedFunctionsRunInOrderOnTheUiThreadInsideAModalRun) {
  std::vector<int> order;
  std::vector<DWORD> threads;
  SHostDialog dlg(L"LAYOUT:test_dialog");
  std::thread worker;
  // The worker starts once the run is going; its last function ends the run.
  ASSERT_TRUE(center->RunOnUIAsync([&] {
    worker = std::thread([&] {
      for (int i = 1; i <= 3; ++i) {
        center->RunOnUIAsync([&, i] {
          order.push_back(i);
          threads.push_back(GetCurrentThreadId());
        });
      }
      center->RunOnUIAsync([&] { dlg.EndDialog(4); });
    });
  }));
  EXPECT_EQ(dlg.DoModal(nullptr), 4);
  worker.join();
  EXPECT_EQ(order, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(threads, std::vector<DWORD>(3, ui));
}

TEST_F(KitNotifyCenter, AWaitingCallReturnsAfterItRanAndCarriesItsException) {
  int value = 0;
  DWORD ranOn = 0;
  bool threw = false;
  std::thread worker([&] {
    center->RunOnUISync([&] {
      value = 42;
      ranOn = GetCurrentThreadId();
    });
    EXPECT_EQ(value, 42) << "the call returns once the function ran";
    try {
      center->RunOnUISync([] { throw std::runtime_error("no"); });
    } catch (const std::runtime_error&) {
      threw = true;
    }
  });
  // The UI thread keeps its loop going until the worker is done.
  ASSERT_TRUE(kittest::PumpUntil([&] { return threw; }));
  worker.join();
  EXPECT_EQ(ranOn, ui);

  // On the UI thread itself a waiting call runs at once, with no loop needed.
  bool inline_ran = false;
  EXPECT_TRUE(center->RunOnUISync([&] { inline_ran = true; }));
  EXPECT_TRUE(inline_ran);
}

TEST_F(KitNotifyCenter, FunctionsStillQueuedWhenTheCentreGoesAreFreedWithoutRunning) {
  auto token = std::make_shared<int>(0);
  bool ran = false;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(center->RunOnUIAsync([token, &ran] { ran = true; }));
  EXPECT_EQ(token.use_count(), 4);
  kit->app->EnableNotifyCenter(FALSE, 0);
  EXPECT_EQ(SNotifyCenter::getSingletonPtr(), nullptr);
  EXPECT_EQ(token.use_count(), 1);
  kittest::Pump();
  EXPECT_FALSE(ran);
}

}  // namespace
