// Status and error texts, debug labels and the small callbacks of the HTTP client, without a network.
#include <gtest/gtest.h>

#include "http/curl_helpers.h"
#include "http/curl_http_client.h"
#include "http/http_status_text.h"
#include "http/windows_error.h"

namespace {

// Rows with a reason expect "[status:reason]". 306 and 418 are gaps inside the range of known
// codes, 0 and -1 lie outside it; these must leave the text empty.
TEST(HttpStatusText, StatusErrorWritesTheKnownReasonsOnly) {
  struct Case {
    long status;
    const char* text;  // expected error text; "" when the status has no reason in the table
  };
  const Case cases[] = {
      {100, "[100:Continue]"},
      {203, "[203:Non-Authoritative Information]"},
      {307, "[307:Temporary Redirect]"},
      {404, "[404:Not Found]"},
      {408, "[408:Request Time-out]"},
      {416, "[416:Requested range not satisfiable]"},
      {505, "[505:Version Not Supported]"},
      {306, ""},
      {418, ""},
      {0, ""},
      {-1, ""},
  };
  for (const auto& c : cases) {
    // A new client for each row, because SetStatusError keeps a text that is already there: with a
    // shared client "[100:Continue]" would answer for every later row.
    CurlHttpClient client;
    client.SetStatusError(c.status);
    EXPECT_EQ(client.GetErrorText(), c.text) << c.status;
  }
}

// Counts the codes from 0 to 999 that get a non-null text, which catches a lost or added row that
// the samples above do not name. A change to the table has to change the 40 too.
TEST(HttpStatusText, TableHoldsFortyStatuses) {
  int known = 0;
  for (long status = 0; status < 1000; ++status) {
    if (HttpStatusText(status)) ++known;
  }
  EXPECT_EQ(known, 40);
}

// The first text wins, 404 here. The same rule lets libcurl's own message survive a status error
// set after a failed transfer.
TEST(HttpStatusText, AnEarlierTextIsNotOverwritten) {
  CurlHttpClient client;
  client.SetStatusError(404);
  client.SetStatusError(500);
  EXPECT_EQ(client.GetErrorText(), "[404:Not Found]");
}

// Kinds 0 to 6 are libcurl's curl_infotype values; a kind outside them is labelled with its
// decimal number, so -3 gives "-3abc".
TEST(CurlDebugLabel, LabelsEachKindAndAppendsTheData) {
  struct Case {
    int kind;
    const char* label;
  };
  const Case cases[] = {
      {0, "== info:"},          {1, "<= recv header:"},   {2, "=> send header:"},    {3, "<= recv data:"},
      {4, "=> send data:"},     {5, "<= recv ssl data:"}, {6, "=> send ssl data:"},  {7, "7"},
      {-3, "-3"},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that the label replaces the old content instead of being added to
    // it.
    std::string out = "old text";
    EXPECT_EQ(CurlDebugLabel(c.kind, "abc", 3, out), 0);
    EXPECT_EQ(out, std::string(c.label) + "abc") << c.kind;
  }
  std::string out;
  CurlDebugLabel(1, nullptr, 0, out);
  EXPECT_EQ(out, "<= recv header:");
}

// A limit of 0 means no limit, and the comparison is strict: 10 of 10 passes, 11 of 10 is too
// much. A null handle counts as exceeded even with limit 0.
TEST(CurlLimitExceeded, ComparesOnlyANonZeroLimit) {
  CURL* handle = curl_easy_init();
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(CurlLimitExceeded(handle, 0, 1'000'000));
  EXPECT_FALSE(CurlLimitExceeded(handle, 10, 10));
  EXPECT_TRUE(CurlLimitExceeded(handle, 10, 11));
  EXPECT_TRUE(CurlLimitExceeded(handle, 5'000'000'000LL, 5'000'000'001LL));
  EXPECT_TRUE(CurlLimitExceeded(nullptr, 0, 0));  // no transfer time to read
  curl_easy_cleanup(handle);
}

TEST(FormatWindowsError, CodeThenTheSystemsTextOnOneLine) {
  // The message wording depends on the system, so only its shape is checked: "5:" first, something
  // after it, and no CR or LF, with which system messages usually end.
  for (unsigned long code : {5ul, 2250ul}) {
    const std::string prefix = std::to_string(code) + ":";
    const std::string text = FormatWindowsError(code);
    ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
    EXPECT_GT(text.size(), prefix.size()) << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
  }
  // A code without a message keeps the number alone.
  EXPECT_EQ(FormatWindowsError(0x2FFFFFFF), std::to_string(0x2FFFFFFF) + ":");
}

TEST(CurlHttpClientCallbacks, AppendToStringCollectsBytesAndRefusesNullTargets) {
  std::string target = "ab";
  char data[] = "cdef";
  // Two items of two bytes make 4, so all of "cdef" is appended. libcurl takes any return other
  // than the byte count it passed as a write error, so the -1 below ends a transfer.
  EXPECT_EQ(CurlHttpClient::AppendToString(data, 2, 2, &target), 4u);
  EXPECT_EQ(target, "abcdef");
  EXPECT_EQ(CurlHttpClient::AppendToString(data, 1, 4, nullptr), static_cast<size_t>(-1));
  EXPECT_EQ(CurlHttpClient::AppendToString(nullptr, 1, 4, &target), static_cast<size_t>(-1));
  EXPECT_EQ(target, "abcdef");
}

TEST(CurlHttpClientCallbacks, FreshClientHasItsHandleAndNoError) {
  CurlHttpClient client;
  EXPECT_NE(client.GetHandle(), nullptr);
  EXPECT_EQ(client.GetLastResult(), 0);
  EXPECT_EQ(client.GetErrorText(), "");
  EXPECT_EQ(client.GetPrimaryIp(), "");
}

}  // namespace
