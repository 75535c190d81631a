/*
 * Maps class infos to factories and creates objects through them; an info that is not registered
 * gives null or an empty base name.
 */
#include "kit/factory.h"

namespace SOUI {

// Stores a clone, so the caller's factory may go away afterwards. An existing entry stays unless
// replace is set.
bool SObjectFactoryMgr::RegisterFactory(const IObjectFactory& factory, bool replace) {
  SObjectInfo info = factory.GetObjectInfo();
  auto it = m_factories.find(info);
  if (it != m_factories.end() && !replace) return false;
  SAutoRefPtr<IObjectFactory> clone;
  clone.Attach(factory.Clone());
  m_factories[info] = clone;
  return true;
}

bool SObjectFactoryMgr::UnregisterFactory(const SObjectInfo& info) { return m_factories.erase(info) != 0; }

SObject* SObjectFactoryMgr::CreateObject(const SObjectInfo& info) const {
  auto it = m_factories.find(info);
  return it == m_factories.end() ? nullptr : it->second->NewObject();
}

SStringW SObjectFactoryMgr::BaseClassOf(const SObjectInfo& info) const {
  auto it = m_factories.find(info);
  return it == m_factories.end() ? SStringW() : SStringW(it->second->BaseClassName());
}

}  // namespace SOUI
