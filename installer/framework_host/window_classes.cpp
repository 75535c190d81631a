/*
 * Keeps a use count per class name beside the kit's registration, so that only the last Unregister
 * reaches the kit.
 */
#include "framework_host/window_classes.h"

bool WindowClassCounts::Register(SOUI::SObjectFactoryMgr& kit, const SOUI::IObjectFactory& factory) {
  // Counted before the kit answers, so a false result still needs its matching Unregister.
  ++counts_[factory.GetObjectInfo().name];
  return kit.RegisterFactory(factory, false);
}

bool WindowClassCounts::Unregister(SOUI::SObjectFactoryMgr& kit, const SOUI::IObjectFactory& factory) {
  const SOUI::SObjectInfo info = factory.GetObjectInfo();
  auto it = counts_.find(info.name);
  if (it == counts_.end() || it->second < 1) return false;
  if (--it->second > 0) return false;
  counts_.erase(it);
  return kit.UnregisterFactory(info);
}
