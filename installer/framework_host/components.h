// The host's list of UI components from outside libraries: each with the module that supplied it
// and the text of its layout rectangle. UI thread only.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/ui_component.h"
#include "kit/sstring.h"

struct ComponentEntry {
  IZentariUIComponent* component;  // one reference, released when the entry goes
  HMODULE module;                  // freed once the last component it supplied is unloaded
  SOUI::SStringW rectText;         // "{l, t, r, b}" in pixels, or "%{l, t, r, b}" in per mille of the root
};

// The rectangle a component's text asks for inside `root`; empty when the text gives no four values.
RECT ComponentRect(const SOUI::SStringW& text, const RECT& root);

class ComponentList {
 public:
  ~ComponentList() { Unload(); }
  void Add(IZentariUIComponent* component, HMODULE module, const SOUI::SStringW& rectText);
  bool Empty() const { return entries_.empty(); }
  std::vector<ComponentEntry>& Entries() { return entries_; }
  // The first component of that kind, or null.
  IZentariUIComponent* FindKind(int kind) const;
  // The first non-null answer of the components for the name, in list order.
  void* FindInterface(const wchar_t* name) const;
  // Lays each component out in `root`; one that refuses is released and removed. False when the
  // list is (or becomes) empty.
  bool Layout(const RECT& root);
  // Releases every component, then frees each distinct module once, in ascending handle order.
  void Unload();

 private:
  std::vector<ComponentEntry> entries_;
};
