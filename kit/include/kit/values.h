// Named strings and colours of the UI defaults ("@string/name", "@color/name"), and the named-id table.
#pragma once

#include <map>

#include "kit/sstring.h"
#include "kit/types.h"

namespace SOUI {

struct SNamedID {
  const wchar_t* name;
  int id;
};

class SNamedValues {
 public:
  static SNamedValues& Instance();
  void Clear();

  void SetString(const SStringW& name, const SStringW& value) { m_strings[name] = value; }
  void SetColor(const SStringW& name, COLORREF value) { m_colors[name] = value; }
  bool FindString(const SStringW& name, SStringW& out) const;
  bool FindColor(const SStringW& name, COLORREF& out) const;

  void SetNamedIds(const SNamedID* ids, int count);
  // The id that the table gives a control name, or 0.
  int NamedId(const SStringW& name) const;

 private:
  std::map<SStringW, SStringW> m_strings;
  std::map<SStringW, COLORREF> m_colors;
  std::map<SStringW, int> m_ids;
};

// "@string/name" gives the named string (the text itself when the name is unknown); any other text
// is returned as it is.
SStringW GETSTRING(const SStringW& textOrRef);

}  // namespace SOUI
