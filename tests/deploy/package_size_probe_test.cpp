// The size probe against the loopback package server: what it posts, and when it posts nothing.
#include <gtest/gtest.h>

#include <thread>

#include "deploy/byte_size.h"
#include "deploy/deploy_progress.h"
#include "deploy/package_size_probe.h"
#include "message_collector.h"
#include "test_env.h"

namespace {

// Runs the probe on its own thread, as the window does, and collects what arrives for `window`.
std::vector<PostedMessage> Probe(MessageCollector& window, const std::string& url) {
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread([&window, url, done] {
    ProbePackageSize(window.hwnd(), url);
    SetEvent(done);
  }).detach();
  window.WaitUntil([done](const std::vector<PostedMessage>&) { return WaitForSingleObject(done, 0) == WAIT_OBJECT_0; });
  // The probe may post and signal just after the last look at the queue, so the condition can hold
  // with the message still waiting; this pump collects it.
  window.Drain(50);
  CloseHandle(done);
  return window.messages();
}

TEST(PackageSizeProbe, PostsTheFormattedSizeOfThePackage) {
  const std::string package = testenv::ReadFileBytes(testenv::PackageDir() + L"\\Tallisko.zip");
  ASSERT_FALSE(package.empty());
  MessageCollector window;
  auto got = Probe(window, testenv::ServerUrl(testenv::kPackagePath));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, UM_PACKAGE_SIZE);
  EXPECT_EQ(got[0].code, 0);
  ASSERT_TRUE(got[0].has_record);
  // The expected text comes from the same formatter, so this checks the byte count the probe got,
  // not the formatting.
  EXPECT_EQ(got[0].first, FormatByteSize(static_cast<std::int64_t>(package.size())));
  EXPECT_EQ(got[0].percent, 0);
  EXPECT_TRUE(got[0].second.empty());
}

TEST(PackageSizeProbe, ContentLengthIsReadLikeStollInAnyLetterCase) {
  struct Case {
    const char* header;
    const wchar_t* text;  // null: nothing posted
  };
  // A space may precede the number (%20) and reading stops at the first other character, so 42abc
  // gives 42. 5368709120 is 5 times 1024 cubed, hence 5 GB. Without digits there is no number, and
  // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds, so neither posts.
  for (const Case& c : {Case{"content-length:42", L"42 B"}, Case{"CONTENT-LENGTH:%2042", L"42 B"},
                        Case{"Content-Length:42abc", L"42 B"}, Case{"Content-Length:5368709120", L"5 GB"},
                        Case{"Content-Length:abc", nullptr}, Case{"Content-Length:9223372036854775808", nullptr},
                        Case{"X-Length:42", nullptr}}) {
    // A new collector for each case, as Probe returns all that its window ever received.
    MessageCollector window;
    auto got = Probe(window, testenv::ServerUrl(std::string("/answer?status=200&header=") + c.header));
    if (!c.text) {
      EXPECT_TRUE(got.empty()) << c.header;
      continue;
    }
    ASSERT_EQ(got.size(), 1u) << c.header;
    EXPECT_EQ(got[0].first, c.text) << c.header;
  }
}

TEST(PackageSizeProbe, FailedRequestsPostNothing) {
  // The 201 answer carries a usable length and still posts nothing. Ports 8444 and 8445 present
  // certificates the client must refuse, and nothing listens on 8446.
  for (const std::string& url :
       {testenv::ServerUrl("/fault/404/x"), testenv::ServerUrl("/fault/500/x"),
        testenv::ServerUrl("/answer?status=201&header=Content-Length:42"),
        testenv::ServerUrl(testenv::kPackagePath, 8444), testenv::ServerUrl(testenv::kPackagePath, 8445),
        testenv::ServerUrl(testenv::kPackagePath, 8446)}) {
    MessageCollector window;
    EXPECT_TRUE(Probe(window, url).empty()) << url;
  }
}

}  // namespace
