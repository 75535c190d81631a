// XML of the kit: pugixml documents hold UTF-8; these convert names and values to and from the kit's
// wide strings.
#pragma once

#include <pugixml.hpp>

#include "kit/sstring.h"

namespace SOUI {

inline SStringW XmlW(const char* utf8) { return S_CA2W(SStringA(utf8), 65001); }
inline SStringA XmlA(const SStringW& w) { return S_CW2A(w, 65001); }

}  // namespace SOUI
