// Enumerated attribute values: matched exactly, letter case included.
#pragma once

#include <cwchar>

#include "kit/sstring.h"

namespace SOUI {

// The position of value in names, or -1 when it is none of them.
template <size_t N>
int FindEnumValue(const SStringW& value, const wchar_t* const (&names)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (wcscmp(value.c_str(), names[i]) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace SOUI
