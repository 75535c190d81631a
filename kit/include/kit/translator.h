// Translations. A "language" document:
//   <language name="简体中文">
//     <context name="messagebox"><item src="ok" dst="确定"/>...</context>
//   </language>
// Texts that match no entry stay as written. Windows translate the texts of their layouts in their
// host's context ("trCtx"); the message 11976 (WM_LANGUAGE_CHANGED) makes them translate again.
#pragma once

#include <map>
#include <vector>

#include <pugixml.hpp>

#include "kit/ref.h"
#include "kit/sstring.h"
#include "kit/xml.h"

namespace SOUI {

constexpr UINT WM_LANGUAGE_CHANGED = 11976;  // 0x2EC8

class ITranslator : public SObjRef {
 public:
  // Reads a "language" node; false when the node is not one.
  virtual BOOL Load(pugi::xml_node language) = 0;
  // The language name, cut to 63 characters, into a buffer of 64.
  virtual void GetName(wchar_t name[64]) const = 0;
  virtual SStringW Name() const = 0;
  // True and the translation when the context has the text.
  virtual BOOL tr(const SStringW& src, const SStringW& context, SStringW& out) const = 0;
};

class STranslatorMgr : public SObjRef {
 public:
  ~STranslatorMgr() override;
  // A new, empty translator (one reference handed over).
  BOOL CreateTranslator(ITranslator** out);
  // Adds a translator (the manager takes a reference); one with the same name is replaced.
  BOOL InstallTranslator(ITranslator* translator);
  BOOL UninstallTranslator(const SStringW& name);
  // The language whose translator is used; empty: the most recently installed one.
  void SetLanguage(const SStringW& name) { m_strLang = name; }
  const SStringW& GetLanguage() const { return m_strLang; }
  // The translation of the text in the context, or the text itself.
  SStringW tr(const SStringW& src, const SStringW& context) const;

 private:
  std::vector<SAutoRefPtr<ITranslator>> m_translators;  // the last installed is last
  SStringW m_strLang;
};

}  // namespace SOUI
