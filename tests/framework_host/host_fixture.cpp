#include "host_fixture.h"

#include <fstream>
#include <sstream>

#include "test_env.h"

void HostTest::OnWorker(const std::function<void()>& fn) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    fn();
    done = true;
  });
  EXPECT_TRUE(kittest::PumpUntil([&] { return done.load(); }, 20000));
  worker.join();
}

std::vector<std::string> DllCalls() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring path(exe);
  // Keeps the final backslash, so the file name can be appended directly.
  path.erase(path.find_last_of(L'\\') + 1);
  std::istringstream in(testenv::ReadFileBytes(path + L"DODede.dll.calls"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Both callbacks hold this pointer, so the log must outlive the object.
IZentariAsyncRun* WorkLog::Make() {
  return MakeAsyncRun(
      [this] {
        ++runs;
        thread = GetCurrentThreadId();
      },
      [this] {
        ++cancels;
        thread = GetCurrentThreadId();
      });
}
