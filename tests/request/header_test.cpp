// Header lines as libcurl hands them over, and the case-blind look-up.
#include <gtest/gtest.h>

#include "request/header.h"

namespace {

TEST(RequestHeader, LinesOfTheLastAnswerAreKeptAndFoundInAnyCase) {
  request::Header h;
  // Two answers come in one sequence, as after a followed redirect, so the second status line has
  // to drop the first answer's headers. Lines without a colon or without a name add nothing, which
  // leaves three entries: content-length, X-Twice and Empty.
  for (const char* line : {"HTTP/1.1 302 Found\r\n", "Location: https://x/y\r\n", "Content-Length: 0\r\n", "\r\n",
                           "HTTP/1.1 200 OK\r\n", "content-length:\t 42 \r\n", "X-Twice: a\r\n", "X-Twice: b\r\n",
                           "no colon here\r\n", ": no name\r\n", "Empty:\r\n", "\r\n"}) {
    request::AddHeaderLine(h, line);
  }
  EXPECT_EQ(h.count("Location"), 0u) << "the redirect's headers belong to an earlier answer";
  ASSERT_EQ(h.count("CONTENT-LENGTH"), 1u);
  // The tab and blanks around the value are trimmed along with the line end; for a repeated name
  // the later value wins.
  EXPECT_EQ(h.at("Content-Length"), "42");
  EXPECT_EQ(h.at("x-twice"), "b");
  EXPECT_EQ(h.at("EMPTY"), "");
  EXPECT_EQ(h.size(), 3u);
}

}  // namespace
