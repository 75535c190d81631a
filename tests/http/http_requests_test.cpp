// The HTTP client's requests against the loopback package server and its fault modes.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include "http/curl_http_client.h"
#include "test_env.h"

namespace {

const std::string kFile = "Tallisko.zip";

std::string Package() { return testenv::ReadFileBytes(testenv::PackageDir() + L"\\" + testenv::Wide(kFile)); }

// The fault's body is named: the package path's file is another test's to choose.
std::string FaultUrl(const std::string& mode, int port = 8443) {
  return testenv::ServerUrl("/fault/" + mode + "/" + kFile, port);
}

// A file path in the test output folder, in the ANSI code page, removed before and after the test.
class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = testenv::Utf8(testenv::OutDir()) + "\\download-" + std::to_string(GetCurrentProcessId()) + ".bin";
    DeleteFileA(path_.c_str());
  }
  void TearDown() override { DeleteFileA(path_.c_str()); }
  bool Exists() const { return GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }

  std::string path_;
};

TEST(CurlHttpClientGet, ReturnsTheBodyOnStatus200) {
  const std::string package = Package();
  ASSERT_FALSE(package.empty());
  CurlHttpClient client;
  EXPECT_EQ(client.Get(testenv::ServerUrl("/files/" + kFile)), package);
  EXPECT_EQ(client.GetLastResult(), 0);
  EXPECT_EQ(client.GetErrorText(), "");
  EXPECT_EQ(client.GetResponseCode(), 200);
  EXPECT_EQ(client.GetPrimaryIp(), "127.0.0.1");
}

TEST(CurlHttpClientGet, BackslashesInTheUrlReachTheServerAsSlashes) {
  CurlHttpClient client;
  EXPECT_EQ(client.Get("https://localhost:8443\\files\\" + kFile), Package());
  EXPECT_EQ(client.GetResponseCode(), 200);
}

TEST(CurlHttpClientGet, StatusOtherThan200GivesNothingAndTheStatusText) {
  struct Case {
    const char* mode;
    long status;
    const char* text;
  };
  const Case cases[] = {
      {"404", 404, "[404:Not Found]"},
      {"500", 500, "[500:Internal Server Error]"},
      {"418", 418, ""},  // no reason in the table: the buffer stays empty
  };
  CurlHttpClient client;  // one client for all: nothing survives from one request to the next
  for (const auto& c : cases) {
    EXPECT_EQ(client.Get(FaultUrl(c.mode)), "") << c.mode;
    EXPECT_EQ(client.GetLastResult(), 0) << c.mode;
    EXPECT_EQ(client.GetErrorText(), c.text) << c.mode;
    EXPECT_EQ(client.GetResponseCode(), c.status) << c.mode;
  }
}

TEST(CurlHttpClientGet, CertificateProblemsAreRefused) {
  for (int port : {8444, 8445}) {  // a CA nobody trusts; a certificate for another host name
    CurlHttpClient client;
    EXPECT_EQ(client.Get(testenv::ServerUrl("/files/" + kFile, port)), "") << port;
    EXPECT_EQ(client.GetLastResult(), CURLE_PEER_FAILED_VERIFICATION) << port;
    EXPECT_EQ(client.GetErrorText().rfind("[60:", 0), 0u) << client.GetErrorText();
  }
}

TEST(CurlHttpClientGet, RedirectsOfHttpsStayOnHttps) {
  CurlHttpClient client;
  EXPECT_EQ(client.Get(FaultUrl("redirect-https")), Package());

  EXPECT_EQ(client.Get(FaultUrl("redirect-http")), "");  // https must not fall back to plain http
  EXPECT_EQ(client.GetLastResult(), CURLE_UNSUPPORTED_PROTOCOL);
  EXPECT_EQ(client.GetErrorText(), "[1:Unsupported protocol]");
}

// Plain http may go on to https. Schemes beyond these two are kept out by the protocol list itself
// (https_policy_test): this libcurl has no other, so no redirect here could show it.
TEST(CurlHttpClientGet, PlainHttpMayBeRedirectedToHttps) {
  CurlHttpClient client;
  EXPECT_EQ(client.Get("http://localhost:8080/fault/redirect-https/" + kFile), Package());
  EXPECT_EQ(client.GetLastResult(), CURLE_OK);
}

TEST(CurlHttpClientGet, ATransferErrorKeepsLibcurlsTextBeforeAnyStatusText) {
  CurlHttpClient client;
  EXPECT_EQ(client.Get(testenv::ServerUrl("/files/" + kFile, 8444)), "");
  ASSERT_NE(client.GetLastResult(), 0);
  client.GetResponseCode();  // a successful libcurl call: the error text now comes from the buffer
  ASSERT_EQ(client.GetLastResult(), 0);
  const std::string libcurlText = client.GetErrorText();
  ASSERT_FALSE(libcurlText.empty());
  client.SetStatusError(404);
  EXPECT_EQ(client.GetErrorText(), libcurlText);
}

TEST(CurlHttpClientGet, ShortTimeoutsEndAStalledTransfer) {
  CurlHttpClient client;
  client.UseShortTimeouts();
  EXPECT_EQ(client.Get(FaultUrl("stall")), "");
  EXPECT_EQ(client.GetLastResult(), CURLE_OPERATION_TIMEDOUT);
}

TEST(CurlHttpClientContentLength, SizeOnStatus200AndMinusOneOtherwise) {
  const std::string package = Package();
  CurlHttpClient client;
  EXPECT_EQ(client.GetContentLength(testenv::ServerUrl("/files/" + kFile)), static_cast<int64_t>(package.size()));
  EXPECT_EQ(client.GetContentLength(FaultUrl("404")), -1);
  EXPECT_EQ(client.GetContentLength(testenv::ServerUrl("/files/" + kFile, 8444)), -1);
  EXPECT_EQ(client.GetLastResult(), CURLE_PEER_FAILED_VERIFICATION);
}

TEST_F(DownloadTest, WritesTheWholeFileAndReportsProgress) {
  struct Progress {
    int calls = 0;
    curl_off_t done = 0;
  } progress;
  auto callback = [](void* data, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) -> int {
    auto* p = static_cast<Progress*>(data);
    ++p->calls;
    p->done = now;
    return 0;
  };
  CurlHttpClient client;
  ASSERT_TRUE(client.DownloadToFile(testenv::ServerUrl("/files/" + kFile), path_, &progress, callback))
      << client.GetErrorText();
  const std::string package = Package();
  EXPECT_EQ(testenv::ReadFileBytes(testenv::Wide(path_)), package);
  EXPECT_GT(progress.calls, 0);
  EXPECT_EQ(progress.done, static_cast<curl_off_t>(package.size()));
}

TEST_F(DownloadTest, EveryFailureLeavesNoFileBehind) {
  struct Case {
    std::string url;
    int result;        // expected last result
    const char* text;  // expected error text when the transfer completed; null: not checked
  };
  const Case cases[] = {
      {FaultUrl("500"), CURLE_OK, "[500:Internal Server Error]"},
      {FaultUrl("404"), CURLE_OK, "[404:Not Found]"},
      {FaultUrl("cut"), CURLE_PARTIAL_FILE, nullptr},
      {"http://localhost:8080/fault/reset/x", CURLE_RECV_ERROR, nullptr},
      {testenv::ServerUrl("/files/" + kFile, 8444), CURLE_PEER_FAILED_VERIFICATION, nullptr},
  };
  CurlHttpClient client;
  for (const auto& c : cases) {
    EXPECT_FALSE(client.DownloadToFile(c.url, path_, nullptr, nullptr)) << c.url;
    EXPECT_FALSE(Exists()) << c.url;
    if (c.result == CURLE_OK) {
      EXPECT_EQ(client.GetLastResult(), 0) << c.url;
    } else {
      EXPECT_NE(client.GetLastResult(), 0) << c.url;
    }
    if (c.text) {
      EXPECT_EQ(client.GetErrorText(), c.text) << c.url;
    }
  }
}

TEST_F(DownloadTest, AProgressCallbackCanStopTheDownload) {
  auto stop = [](void*, curl_off_t, curl_off_t now, curl_off_t, curl_off_t) -> int { return now > 0 ? 1 : 0; };
  int data = 0;
  CurlHttpClient client;
  EXPECT_FALSE(client.DownloadToFile(FaultUrl("slow"), path_, &data, stop));
  EXPECT_EQ(client.GetLastResult(), CURLE_ABORTED_BY_CALLBACK);
  EXPECT_FALSE(Exists());
}

TEST_F(DownloadTest, AFileThatCannotBeOpenedGivesTheWindowsErrorText) {
  const std::string missingFolder = testenv::Utf8(testenv::OutDir()) + "\\no-such-folder\\file.bin";
  CurlHttpClient client;
  EXPECT_FALSE(client.DownloadToFile(testenv::ServerUrl("/files/" + kFile), missingFolder, nullptr, nullptr));
  const std::string text = client.GetErrorText();
  EXPECT_EQ(text.rfind("[3:", 0), 0u) << text;  // ERROR_PATH_NOT_FOUND
  EXPECT_EQ(text.back(), ']');
  EXPECT_LE(text.size(), 255u);
}

TEST(CurlHttpClientRedirect, ResolvesWithoutFollowing) {
  CurlHttpClient client;
  EXPECT_EQ(client.ResolveRedirect(FaultUrl("redirect-https")), "https://localhost:8443/files/" + kFile);
  EXPECT_EQ(client.ResolveRedirect(FaultUrl("redirect-ftp")), "ftp://localhost:2121/brennik8.0/Tallisko/Tallisko.zip");
  const std::string plain = testenv::ServerUrl("/files/" + kFile);
  EXPECT_EQ(client.ResolveRedirect(plain), plain);  // not a redirect: the address itself
  EXPECT_EQ(client.ResolveRedirect(FaultUrl("404")), FaultUrl("404"));
  EXPECT_EQ(client.ResolveRedirect(testenv::ServerUrl("/fault/redirect-https/x", 8444)), "");  // untrusted
  EXPECT_EQ(client.GetLastResult(), CURLE_PEER_FAILED_VERIFICATION);
}

}  // namespace
