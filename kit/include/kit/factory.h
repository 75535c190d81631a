// Object factories by XML name and object type, and the manager the kit creates objects through.
#pragma once

#include <map>

#include "kit/object.h"

namespace SOUI {

struct SObjectInfo {
  SStringW name;
  int type = Undef;
  friend bool operator<(const SObjectInfo& a, const SObjectInfo& b) {
    return a.type != b.type ? a.type < b.type : a.name < b.name;
  }
};

class IObjectFactory : public SObjRef {
 public:
  virtual SObject* NewObject() const = 0;               // a new object with one reference
  virtual const wchar_t* BaseClassName() const = 0;     // XML name of the class it extends
  virtual SObjectInfo GetObjectInfo() const = 0;        // {XML name, object type}
  virtual IObjectFactory* Clone() const = 0;            // a new factory of the same class
};

template <class T>
class TplSObjectFactory : public IObjectFactory {
 public:
  SObject* NewObject() const override { return new T; }
  const wchar_t* BaseClassName() const override { return T::SBaseClass::ClassName(); }
  SObjectInfo GetObjectInfo() const override { return {T::ClassName(), T::GetClassType()}; }
  IObjectFactory* Clone() const override { return new TplSObjectFactory<T>; }
};

class SObjectFactoryMgr {
 public:
  // Stores a clone of the factory under its {name, type}. An existing factory stays when replace
  // is false, and the call reports false.
  bool RegisterFactory(const IObjectFactory& factory, bool replace = false);
  bool UnregisterFactory(const SObjectInfo& info);
  template <class T>
  bool TplRegisterFactory(bool replace = false) {
    TplSObjectFactory<T> f;
    return RegisterFactory(f, replace);
  }
  bool HasFactory(const SObjectInfo& info) const { return m_factories.count(info) != 0; }
  // A new object (one reference), or null when no factory has that name and type.
  SObject* CreateObject(const SObjectInfo& info) const;
  // XML name of the base class of a registered class, or empty.
  SStringW BaseClassOf(const SObjectInfo& info) const;

 private:
  std::map<SObjectInfo, SAutoRefPtr<IObjectFactory>> m_factories;
};

// The kit's own classes; SApplication registers them through this object when it is constructed.
class SObjectDefaultRegister {
 public:
  virtual ~SObjectDefaultRegister() = default;
  virtual void RegisterWindows(SObjectFactoryMgr* mgr) const;
  virtual void RegisterSkins(SObjectFactoryMgr* mgr) const;
  virtual void RegisterAnimations(SObjectFactoryMgr* mgr) const;
};

}  // namespace SOUI
