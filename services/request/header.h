// Response headers of an HTTP answer: names compared without regard to letter case.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace request {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Name -> value of the last answer's headers (after redirects: of the final answer). A header that
// comes more than once keeps its last value.
using Header = std::map<std::string, std::string, CaseInsensitiveLess>;

// Adds one raw header line ("Name: value\r\n") to `header`; a status line ("HTTP/...") starts a
// new answer and clears what an earlier answer left. Other lines are ignored.
void AddHeaderLine(Header& header, std::string_view line);

}  // namespace request
