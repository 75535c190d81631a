/*
 * Looks up translated text by context and source string, in tables loaded from XML. A translator
 * holds the entries of one language; the manager keeps the installed translators and picks which
 * to ask. Text without a translation comes back unchanged, so callers get something to display.
 */
#include "kit/translator.h"

#include <map>

namespace SOUI {
namespace {

class STranslator : public ITranslator {
 public:
  BOOL Load(pugi::xml_node language) override {
    // The root is checked before anything is cleared, so a wrong node leaves the previous entries
    // intact.
    if (!language || XmlW(language.name()) != L"language") return FALSE;
    m_name = XmlW(language.attribute("name").value());
    m_entries.clear();
    for (pugi::xml_node ctx : language.children("context")) {
      SStringW context = XmlW(ctx.attribute("name").value());
      for (pugi::xml_node item : ctx.children("item")) {
        // Assignment through the index means a repeated source text within a context keeps its
        // last translation.
        m_entries[{context, XmlW(item.attribute("src").value())}] = XmlW(item.attribute("dst").value());
      }
    }
    return TRUE;
  }
  void GetName(wchar_t name[64]) const override {
    wcsncpy(name, m_name.c_str(), 63);
    // wcsncpy adds no terminator when the name has 63 characters or more, so the last slot is set
    // by hand.
    name[63] = L'\0';
  }
  SStringW Name() const override { return m_name; }
  BOOL tr(const SStringW& src, const SStringW& context, SStringW& out) const override {
    // Context and text must both match; an entry under another context is not tried.
    auto it = m_entries.find({context, src});
    if (it == m_entries.end()) return FALSE;
    out = it->second;
    return TRUE;
  }

 private:
  SStringW m_name;
  std::map<std::pair<SStringW, SStringW>, SStringW> m_entries;
};

}  // namespace

STranslatorMgr::~STranslatorMgr() = default;

BOOL STranslatorMgr::CreateTranslator(ITranslator** out) {
  if (!out) return FALSE;
  *out = new STranslator;
  return TRUE;
}

BOOL STranslatorMgr::InstallTranslator(ITranslator* translator) {
  if (!translator) return FALSE;
  // A translator of the same name is dropped first, so reinstalling replaces it and moves it to
  // the end, where tr looks first.
  UninstallTranslator(translator->Name());
  m_translators.emplace_back(translator);
  return TRUE;
}

BOOL STranslatorMgr::UninstallTranslator(const SStringW& name) {
  for (auto it = m_translators.begin(); it != m_translators.end(); ++it) {
    if ((*it)->Name() == name) {
      m_translators.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

SStringW STranslatorMgr::tr(const SStringW& src, const SStringW& context) const {
  SStringW out;
  for (auto it = m_translators.rbegin(); it != m_translators.rend(); ++it) {
    // With a language chosen, translators of other names are passed over however recent they are.
    if (!m_strLang.IsEmpty() && (*it)->Name() != m_strLang) continue;
    if ((*it)->tr(src, context, out)) return out;
    if (m_strLang.IsEmpty()) break;  // no language chosen: the most recent translator only
  }
  return src;
}

}  // namespace SOUI
