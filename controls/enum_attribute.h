// Attribute helpers: enumerated values (matched exactly, letter case included) and tables of a
// class's integer attributes (names matched in any letter case).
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

// One integer attribute of class T and the field it sets.
template <class T>
struct SIntAttribute {
  const wchar_t* name;
  int T::*field;
};

// The table's entry for the attribute name, or null.
template <class T, size_t N>
const SIntAttribute<T>* FindIntAttribute(const SStringW& name, const SIntAttribute<T> (&table)[N]) {
  for (const SIntAttribute<T>& a : table) {
    if (name.CompareNoCase(a.name) == 0) return &a;
  }
  return nullptr;
}

}  // namespace SOUI
