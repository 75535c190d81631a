// The process-wide reporter against the loopback collector, in this process and in child processes
// that end while the reporter still lives: the installer's four events arrive as datagrams, and the
// process ends whether or not a collector answers.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <regex>

#include "analytics/reporter.h"
#include "collector_records.h"
#include "test_env.h"

namespace {

using namespace analytics_test;

const std::vector<std::string> kSixKeys = {"_x", "cookie_id", "local_time", "track_id", "type", "x_event_id"};
const char* const kWindowEvents[] = {"tallisko_set_show", "tallisko_disclaimer_cli", "tallisko_set_cli",
                                     "tallisko_un_cli"};

std::function<bool(const Json::Value&)> WithCookie(const std::string& cookie) {
  return [cookie](const Json::Value& e) { return e["cookie_id"].asString() == cookie; };
}

std::string ProcessCookie() {
  auto* dater = dynamic_cast<DefaultDater*>(Analytics::Instance()->Dater());
  return dater ? dater->CookieId() : std::string();
}

TEST(ProcessReporter, ReportsShareTheRunsCookieAndCarryExactlyTheSixKeys) {
  std::shared_ptr<CReporter> reporter = CReporter::Instance();
  ASSERT_EQ(CReporter::Instance(), reporter);
  const std::string cookie = ProcessCookie();
  ASSERT_EQ(cookie.size(), 36u);
  EXPECT_TRUE(reporter->Report("tallisko_set_show"));
  EXPECT_TRUE(CReporter::Instance()->Report("tallisko_disclaimer_cli"));

  auto records = WaitForRecords(kUdpRecords, WithCookie(cookie), 2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["event"]["x_event_id"].asString(), "tallisko_set_show");
  EXPECT_EQ(records[1]["event"]["x_event_id"].asString(), "tallisko_disclaimer_cli");
  EXPECT_NE(records[0]["event"]["track_id"].asInt(), records[1]["event"]["track_id"].asInt());
  for (const auto& r : records) {
    const Json::Value& e = r["event"];
    EXPECT_EQ(Keys(e), kSixKeys);
    EXPECT_EQ(e["_x"].asString(), "zentari_event_track");
    EXPECT_EQ(e["type"].asString(), "track");
    EXPECT_TRUE(std::regex_match(e["local_time"].asString(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")))
        << e["local_time"].asString();
  }
}

TEST(ProcessReporter, RecreateLeavesOneLiveAnalyticsWithANewRun) {
  const std::string before = (CReporter::Instance(), ProcessCookie());
  CReporter::Recreate();
  const std::string after = ProcessCookie();
  ASSERT_EQ(after.size(), 36u);
  EXPECT_NE(after, before);
  EXPECT_TRUE(CReporter::Instance()->Report("tallisko_set_cli"));
  auto records = WaitForRecords(kUdpRecords, WithCookie(after), 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["event"]["x_event_id"].asString(), "tallisko_set_cli");
}

// A copy of the old reporter held across Recreate shares the process-wide object with the new
// one: letting it go must leave that object to the new reporter.
TEST(ProcessReporter, AnOldReporterLetGoAfterRecreateLeavesTheNewOneItsAnalytics) {
  std::shared_ptr<CReporter> old = CReporter::Instance();
  CReporter::Recreate();
  const std::string cookie = ProcessCookie();
  ASSERT_EQ(cookie.size(), 36u);
  old.reset();
  ASSERT_EQ(ProcessCookie(), cookie) << "the process-wide Analytics object went with the old reporter";
  EXPECT_TRUE(CReporter::Instance()->Report("tallisko_un_cli"));
  auto records = WaitForRecords(kUdpRecords, WithCookie(cookie), 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["event"]["x_event_id"].asString(), "tallisko_un_cli");
}

// Runs the child program with TZ=CST-8 and lets it end once `ready` says so.
class ExitChild : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testenv::SetCollectorReply("ok"));
    const std::string id = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    goName_ = "tallisko-analytics-exit-" + id;
    cookieFile_ = testenv::Utf8(testenv::OutDir()) + "\\exit-child-cookie-" + id + ".txt";
    go_ = CreateEventA(nullptr, TRUE, FALSE, goName_.c_str());
    ASSERT_NE(go_, nullptr);
  }
  void TearDown() override {
    if (go_) {
      SetEvent(go_);
      CloseHandle(go_);
    }
    DeleteFileA(cookieFile_.c_str());
    testenv::SetCollectorReply("ok");
  }

  // Starts the child; `ready` runs while it lives (it may wait for the child's events), then the
  // child is let go and waited for without a limit. Returns its exit code.
  DWORD Run(const std::string& mode, const std::string& extra, const std::function<void()>& ready) {
    std::wstring exe = testenv::Wide(TALLISKO_EXIT_CHILD);
    std::wstring path = L"Z:" + exe;
    for (auto& c : path) {
      if (c == L'/') c = L'\\';
    }
    std::wstring command = L"\"" + path + L"\" " + testenv::Wide(mode) + L" \"" + testenv::Wide(cookieFile_) + L"\" " +
                           testenv::Wide(goName_) + (extra.empty() ? L"" : L" " + testenv::Wide(extra));
    SetEnvironmentVariableW(L"TZ", L"CST-8");
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                        &si, &pi);
    SetEnvironmentVariableW(L"TZ", nullptr);
    EXPECT_TRUE(started) << GetLastError();
    if (!started) return 1000;
    ready();
    SetEvent(go_);
    WaitForSingleObject(pi.hProcess, INFINITE);  // a hang at exit runs into the test's time-out
    DWORD code = 1000;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
  }

  std::string Cookie() const {
    for (int i = 0; i < 1000; ++i) {
      std::string c = testenv::ReadFileBytes(testenv::Wide(cookieFile_));
      if (c.size() == 36) return c;
      Sleep(20);
    }
    return {};
  }

  HANDLE go_ = nullptr;
  std::string goName_;
  std::string cookieFile_;
};

TEST_F(ExitChild, TheWindowsFourEventsLeaveAsDatagramsWithTheLocalTimeAndTheProcessEnds) {
  std::vector<Json::Value> records;
  const DWORD code = Run("report", "", [&] {
    const std::string cookie = Cookie();
    ASSERT_FALSE(cookie.empty());
    records = WaitForRecords(kUdpRecords, WithCookie(cookie), 4);
  });
  EXPECT_EQ(code, 0u);
  ASSERT_EQ(records.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const Json::Value& e = records[i]["event"];
    EXPECT_EQ(e["x_event_id"].asString(), kWindowEvents[i]);
    EXPECT_EQ(Keys(e), kSixKeys);
    const std::string stamp = e["local_time"].asString();
    EXPECT_EQ(stamp.size(), 25u) << stamp;
    EXPECT_EQ(stamp.substr(19), "+08:00") << stamp;
  }
}

TEST_F(ExitChild, WithoutAnyCollectorTheProcessStillEnds) {
  EXPECT_EQ(Run("nowhere", "", [] {}), 0u);
}

TEST_F(ExitChild, ACollectorThatNeverAnswersDoesNotHoldTheExit) {
  ASSERT_TRUE(testenv::SetCollectorReply("stall"));
  const std::string name = UniqueName("exit_stall");
  size_t held = 0;
  const DWORD code = Run("stall", name, [&] { held = WaitForRecords(kHttpsRecords, Named(name), 1).size(); });
  EXPECT_EQ(held, 1u);  // the post was in flight when the child was let go
  EXPECT_EQ(code, 0u);
}

}  // namespace
