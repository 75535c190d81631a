/*
 * Keeps the UI components of outside libraries and turns their rectangle texts into pixel areas of
 * the host's root. Lookups ask the entries in list order, so an earlier component wins over a
 * later one. Layout drops the entries that refuse, and unloading ends the rest.
 */
#include "framework_host/components.h"

#include <cstdio>
#include <set>

// With root {0, 0, 800, 600} the text "%{0, 500, 1000, 1000}" gives {0, 300, 800, 600}: 600 * 500
// / 1000 = 300. Integer division drops fractions of a pixel.
RECT ComponentRect(const SOUI::SStringW& text, const RECT& root) {
  const wchar_t* p = text.c_str();
  const bool perMille = *p == L'%';
  if (perMille) ++p;
  int l = 0, t = 0, r = 0, b = 0;
  if (swscanf(p, L"{%d, %d, %d, %d}", &l, &t, &r, &b) != 4) return RECT{};
  if (!perMille) return RECT{l, t, r, b};
  const int w = root.right - root.left, h = root.bottom - root.top;
  return RECT{root.left + w * l / 1000, root.top + h * t / 1000, root.left + w * r / 1000,
              root.top + h * b / 1000};
}

void ComponentList::Add(IZentariUIComponent* component, HMODULE module, const SOUI::SStringW& rectText) {
  if (component) entries_.push_back({component, module, rectText});
}

IZentariUIComponent* ComponentList::FindKind(int kind) const {
  for (const ComponentEntry& e : entries_) {
    if (e.component->GetKind() == kind) return e.component;
  }
  return nullptr;
}

void* ComponentList::FindInterface(const wchar_t* name) const {
  for (const ComponentEntry& e : entries_) {
    if (void* found = e.component->GetInterface(name)) return found;
  }
  return nullptr;
}

bool ComponentList::Layout(const RECT& root) {
  if (entries_.empty()) return false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const RECT rc = ComponentRect(it->rectText, root);
    const bool empty = rc.right <= rc.left || rc.bottom <= rc.top;
    // An empty or reversed rectangle, including one from unreadable text, reaches the component as
    // null rather than as a degenerate area.
    if (FAILED(it->component->Layout(empty ? nullptr : &rc))) {
      it->component->Release();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  return !entries_.empty();
}

void ComponentList::Unload() {
  // The list is emptied before the first Release, so a lookup made during the release finds no
  // half-released entry.
  std::vector<ComponentEntry> gone = std::move(entries_);
  entries_.clear();
  std::set<HMODULE> modules;
  for (const ComponentEntry& e : gone) {
    if (e.module) modules.insert(e.module);
  }
  // Every Release comes before the first FreeLibrary, because a component's code may lie in the
  // module about to be unmapped.
  for (const ComponentEntry& e : gone) e.component->Release();
  for (HMODULE module : modules) FreeLibrary(module);
}
