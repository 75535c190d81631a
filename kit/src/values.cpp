/*
 * Keeps process-wide tables of named strings, colours and ids, reached through one shared
 * instance. Lookups report a miss instead of adding an entry.
 */
#include "kit/values.h"

namespace SOUI {

SNamedValues& SNamedValues::Instance() {
  static SNamedValues v;
  return v;
}

void SNamedValues::Clear() {
  m_strings.clear();
  m_colors.clear();
  m_ids.clear();
}

bool SNamedValues::FindString(const SStringW& name, SStringW& out) const {
  auto it = m_strings.find(name);
  if (it == m_strings.end()) return false;
  out = it->second;
  return true;
}

bool SNamedValues::FindColor(const SStringW& name, COLORREF& out) const {
  auto it = m_colors.find(name);
  if (it == m_colors.end()) return false;
  out = it->second;
  return true;
}

void SNamedValues::SetNamedIds(const SNamedID* ids, int count) {
  for (int i = 0; i < count; ++i) {
    // Adds to the existing table: a repeated name takes the latest id, and entries with a null
    // name are skipped.
    if (ids[i].name) m_ids[ids[i].name] = ids[i].id;
  }
}

int SNamedValues::NamedId(const SStringW& name) const {
  auto it = m_ids.find(name);
  // An unknown name gives 0, the same as a name registered with id 0.
  return it == m_ids.end() ? 0 : it->second;
}

SStringW GETSTRING(const SStringW& textOrRef) {
  if (textOrRef.Left(8) != L"@string/") return textOrRef;
  SStringW out;
  // An unresolved reference is returned as written, prefix included.
  return SNamedValues::Instance().FindString(textOrRef.Mid(8), out) ? out : textOrRef;
}

}  // namespace SOUI
