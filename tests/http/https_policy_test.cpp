// The schemes a request may use, as handed to libcurl for its first address and every redirect.
// This build of libcurl knows only http and https, so a redirect to any other scheme fails whatever
// the list says: the list itself is what keeps other schemes out of a build that has them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "net/https_policy.h"

namespace {

std::set<std::string> Schemes(const char* list) {
  std::set<std::string> schemes;
  std::istringstream in(list);
  for (std::string scheme; std::getline(in, scheme, ',');) schemes.insert(scheme);
  return schemes;
}

TEST(HttpsPolicy, OnlyHttpAndHttpsAndHttpsNeverFallsBack) {
  using Set = std::set<std::string>;
  struct Case {
    const char* url;
    Set schemes;
  } cases[] = {
      {"https://localhost:8443/x", {"https"}},
      {"HTTPS://localhost/x", {"https"}},
      {"http://localhost:8080/x", {"http", "https"}},
      {"ftp://localhost:2121/x", {"http", "https"}},  // refused at once: not in its own list
      {"localhost:39600", {"http", "https"}},
      {"", {"http", "https"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.schemes, Schemes(net::AllowedProtocols(c.url))) << c.url;
}

}  // namespace
