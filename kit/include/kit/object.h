// SObject: a reference-counted kit object with a class name, an object type and XML attributes.
#pragma once

#include <pugixml.hpp>

#include <cwchar>

#include "kit/ref.h"
#include "kit/sstring.h"
#include "kit/xml.h"

namespace SOUI {

// Object types of the factory manager.
enum SObjectType {
  Undef = 0,
  Window = 1,
  Skin = 2,
  Animation = 3,
};

// Declares a class's XML name and its base: ClassName(), GetObjectClass() and IsClass(), which answers
// true for the class's own name and, through the base, for every base's name. Also names the base
// SBaseClass for the message-map macros.
#define SOUI_CLASS_NAME(baseClass, xmlName)                                  \
 public:                                                                     \
  typedef baseClass SBaseClass;                                              \
  static const wchar_t* ClassName() { return xmlName; }                      \
  const wchar_t* GetObjectClass() const override { return xmlName; }         \
  bool IsClass(const wchar_t* name) const override {                         \
    return (name && wcscmp(name, xmlName) == 0) || baseClass::IsClass(name); \
  }

class SObject : public SObjRef {
 public:
  static const wchar_t* ClassName() { return L"IObject"; }
  static int GetClassType() { return Undef; }
  virtual const wchar_t* GetObjectClass() const { return L"IObject"; }
  virtual int GetObjectType() const { return Undef; }
  virtual bool IsClass(const wchar_t* name) const { return name && wcscmp(name, L"IObject") == 0; }

  // Sets one attribute. Results: S_OK (stored; the kit repaints when set after loading), S_FALSE
  // (stored, nothing to repaint), E_FAIL (unknown attribute or value), E_INVALIDARG (malformed value).
  virtual HRESULT SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading);
  // Called by attribute handlers once an attribute is stored; returns the result for the caller.
  virtual HRESULT AfterAttribute(const SStringW& name, const SStringW& value, BOOL bLoading, HRESULT hr) {
    return hr;
  }
  // Applies every attribute of the node while loading, then OnInitFinished.
  virtual BOOL InitFromXml(pugi::xml_node node);
  virtual void OnInitFinished(pugi::xml_node node) {}

};

}  // namespace SOUI
