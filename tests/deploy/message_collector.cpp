/*
 * Turns messages posted by other threads into a list that a test can inspect. Posting only queues
 * a message; Proc appends it to messages_ when the test's thread dispatches it, which happens
 * inside WaitUntil or the destructor. WaitForFinal and Drain are WaitUntil with their own
 * conditions. Windows delivers a window's messages on the thread that created it, so one thread
 * must construct, pump and destroy a collector, and messages_ then needs no lock.
 */
#include "message_collector.h"

#include "deploy/deploy_progress.h"

namespace {
constexpr wchar_t kClass[] = L"TalliskoTestMessageCollector";
}

bool IsFinalDeployCode(int code) {
  return code == kDeployDone || code == kDeployUnzipFailed || code == kDeployDownloadFailed ||
         code == kDeployCleanDone || code == kDeployCleanFailed;
}

MessageCollector::MessageCollector() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);  // fails harmlessly when already registered
  hwnd_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageCollector::~MessageCollector() {
  // Records still queued are freed by the window before it goes.
  MSG m;
  while (PeekMessageW(&m, hwnd_, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  DestroyWindow(hwnd_);
}

LRESULT CALLBACK MessageCollector::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == UM_DEPLOY_PROGRESS || msg == UM_PACKAGE_SIZE) {
    // Ownership is taken before the collector is looked up, so the record is freed on return even
    // when no collector is attached.
    auto record = AdoptDeployProgressRecord(wp);
    auto* self = reinterpret_cast<MessageCollector*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) {
      PostedMessage m;
      m.message = msg;
      m.code = static_cast<int>(lp);
      if (record) {
        m.has_record = true;
        m.percent = record->percent;
        m.first = record->first.str();
        m.second = record->second.str();
      }
      self->messages_.push_back(std::move(m));
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

bool MessageCollector::WaitUntil(const std::function<bool(const std::vector<PostedMessage>&)>& done, int limit_ms) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limit_ms);
  for (;;) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
      if (done(messages_)) return true;
    }
    // Checked again without a new message, because a condition may rest on something else, such as
    // the event in the size probe's test.
    if (done(messages_)) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // New input ends the wait early and 50 ms is its limit, so such a condition is still polled;
    // with 20 ms left it lasts 20.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 50)),
                              QS_ALLINPUT);
  }
}

bool MessageCollector::WaitForFinal(size_t skip, int limit_ms) {
  return WaitUntil(
      [skip](const std::vector<PostedMessage>& all) {
        for (size_t i = skip; i < all.size(); ++i) {
          if (all[i].message == UM_DEPLOY_PROGRESS && IsFinalDeployCode(all[i].code)) return true;
        }
        return false;
      },
      limit_ms);
}

void MessageCollector::Drain(int ms) {
  WaitUntil([](const std::vector<PostedMessage>&) { return false; }, ms);
}

std::vector<int> MessageCollector::Codes() const {
  std::vector<int> codes;
  for (const auto& m : messages_) {
    if (m.message == UM_DEPLOY_PROGRESS) codes.push_back(m.code);
  }
  return codes;
}
