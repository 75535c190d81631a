// POST requests of the HTTP client against the loopback HTTPS collector, which records each request.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <cstdio>

#include "http/curl_http_client.h"
#include "test_env.h"

namespace {

const wchar_t kRecords[] = L"events-https.jsonl";

// A collector path no other request uses, so the test finds its own records.
std::string UniquePath(const char* what) {
  // The process id keeps apart the paths of different processes, the counter those of one process:
  // in process 4242 a first call with "post" gives /v1/post-4242-1, and the next call ends in -2.
  static int n = 0;
  return "/v1/" + std::string(what) + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++n);
}

std::vector<Json::Value> RecordsFor(const std::string& path) {
  std::vector<Json::Value> mine;
  for (const auto& r : testenv::ReadEvents(kRecords)) {
    if (r["path"].asString() == path) mine.push_back(r);
  }
  return mine;
}

class CollectorPost : public ::testing::Test {
 protected:
  // The reply mode lives in the collector, not in the client, so it outlasts a test. TearDown puts
  // "ok" back even when an ASSERT ended the body early.
  void SetUp() override { ASSERT_TRUE(testenv::SetCollectorReply("ok")); }
  void TearDown() override { testenv::SetCollectorReply("ok"); }
};

TEST_F(CollectorPost, SendsTheBodyWithTheHeaderLinesAndReturnsTheReply) {
  const std::string path = UniquePath("post");
  CurlHttpClient client;
  client.SetHeaderLines({"Content-Type:application/json;charset=UTF-8"});
  const std::string reply = client.Post("https://localhost:29900" + path, R"({"a":1,"text":"\u9e6c"})");
  EXPECT_EQ(reply, R"({"code":0})") << client.GetErrorText();
  auto records = RecordsFor(path);
  // Must be fatal: with no matching record the list is empty and records[0] would be out of range.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["content_type"].asString(), "application/json;charset=UTF-8");
  EXPECT_EQ(records[0]["event"]["a"].asInt(), 1);
  EXPECT_EQ(records[0]["event"]["text"].asString(), "\xe9\xb9\xac");
}

TEST_F(CollectorPost, AnEmptyBodyIsSentAsLengthZeroNeverAsStandardInput) {
  // Standard input holds text that must not leave the process.
  const std::string input = testenv::Utf8(testenv::OutDir()) + "\\stdin-" + std::to_string(GetCurrentProcessId());
  {
    FILE* f = std::fopen(input.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("STDIN-CONTENT\n", f);
    std::fclose(f);
  }
  // libcurl's default read callback reads stdin, so a POST given no body data would send this
  // file's text.
  ASSERT_NE(std::freopen(input.c_str(), "rb", stdin), nullptr);

  const std::string path = UniquePath("empty");
  CurlHttpClient client;
  EXPECT_EQ(client.Post("https://localhost:29900" + path, ""), R"({"code":0})") << client.GetErrorText();

  // Letting go of the file comes first, since Windows does not delete a file that stdin still
  // holds open.
  std::freopen("NUL", "rb", stdin);
  DeleteFileA(input.c_str());
  auto records = RecordsFor(path);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["length"].asInt(), 0);
  // isMember is needed here: operator[] on a non-const Json::Value would add the missing member as
  // null.
  EXPECT_FALSE(records[0].isMember("transfer_encoding"));
  EXPECT_FALSE(records[0].isMember("raw"));
  EXPECT_TRUE(records[0]["event"].isNull());
}

TEST_F(CollectorPost, ARefusedPostGivesNothingAndTheStatusText) {
  ASSERT_TRUE(testenv::SetCollectorReply("500"));
  const std::string path = UniquePath("refused");
  CurlHttpClient client;
  EXPECT_EQ(client.Post("https://localhost:29900" + path, "{}"), "");
  // An HTTP error status is still a finished transfer for libcurl, so only the error text tells of
  // the 500.
  EXPECT_EQ(client.GetLastResult(), 0);
  EXPECT_EQ(client.GetErrorText(), "[500:Internal Server Error]");
  EXPECT_EQ(RecordsFor(path).size(), 1u);
}

}  // namespace
