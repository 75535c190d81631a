// SMenu: popup menus from menu resources.
#include "kit/menu.h"

#include "kit/app.h"
#include "kit/log.h"
#include "kit/units.h"
#include "kit/values.h"
#include "kit/xml.h"

namespace SOUI {
namespace {

// Owns a menu while it is being built; a finished submenu is handed to its parent item.
class MenuHandle {
 public:
  MenuHandle() : h_(CreatePopupMenu()) {}
  ~MenuHandle() {
    if (h_) ::DestroyMenu(h_);
  }
  MenuHandle(const MenuHandle&) = delete;
  MenuHandle& operator=(const MenuHandle&) = delete;
  HMENU get() const { return h_; }
  // Gives up ownership: the destructor then destroys nothing.
  HMENU release() {
    HMENU h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  HMENU h_;
};

// Adds the children of node to menu, recursing for submenus. It stops at the first bad element and
// returns false, leaving earlier items in place; the caller's MenuHandle then destroys the partial
// menu, attached submenus included.
bool AppendItems(HMENU menu, pugi::xml_node node) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    SStringW kind = XmlW(child.name());
    if (kind == L"sep") {
      if (!AppendMenuW(menu, MF_SEPARATOR, 0, nullptr)) return false;
      continue;
    }
    if (kind != L"item") {
      SLOG_FMTW(L"menu element <%s> is unknown", kind.c_str());
      return false;
    }
    // A text attribute takes precedence over the element's own text.
    SStringW text = XmlW(child.attribute("text") ? child.attribute("text").value() : child.text().get());
    text.Trim();
    text = GETSTRING(text);
    UINT flags = MF_STRING;
    if (ParseBool(XmlW(child.attribute("disable").as_string("0")))) flags |= MF_GRAYED;
    if (ParseBool(XmlW(child.attribute("check").as_string("0")))) flags |= MF_CHECKED;
    // An item that contains items or separators becomes a submenu, and its id is not read.
    if (child.child("item") || child.child("sep")) {
      MenuHandle sub;
      if (!sub.get() || !AppendItems(sub.get(), child)) return false;
      if (!AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub.get()), text.c_str())) return false;
      sub.release();  // the parent menu owns it now
      continue;
    }
    int id = 0;
    SStringW idText = XmlW(child.attribute("id").value());
    // Command ids travel in 16 bits of WM_COMMAND, hence the range; 70000 would be refused.
    if (!ParseInt(idText, id) || id < 0 || id > 0xFFFF) {
      SLOG_FMTW(L"menu item \"%s\" has no valid id (\"%s\")", text.c_str(), idText.c_str());
      return false;
    }
    if (!AppendMenuW(menu, flags, static_cast<UINT_PTR>(id), text.c_str())) return false;
  }
  return true;
}

}  // namespace

SMenu::~SMenu() { DestroyMenu(); }

void SMenu::DestroyMenu() {
  if (m_hMenu) ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
}

// If the resource cannot be read or has no menu root, the current menu stays; once a root is
// found, the other overload discards it.
BOOL SMenu::LoadMenu(const SStringW& resId) {
  SApplication* app = SApplication::getSingletonPtr();
  pugi::xml_document doc;
  if (!app || !app->LoadXmlDocment(doc, resId)) return FALSE;
  if (!doc.child("menu")) {
    SLOG_FMTW(L"resource %s is not a <menu>", resId.c_str());
    return FALSE;
  }
  return LoadMenu(doc.child("menu"));
}

BOOL SMenu::LoadMenu(pugi::xml_node menu) {
  // The old menu goes first, so a failed load leaves this object empty.
  DestroyMenu();
  if (!menu) return FALSE;
  MenuHandle built;
  if (!built.get() || !AppendItems(built.get(), menu)) return FALSE;
  m_hMenu = built.release();
  return TRUE;
}

// The result is the chosen command id only if flags include TPM_RETURNCMD; otherwise it just tells
// success from failure. With no menu loaded it is 0.
UINT SMenu::TrackPopupMenu(UINT flags, int x, int y, HWND owner) {
  if (!m_hMenu) return 0;
  return static_cast<UINT>(::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, nullptr));
}

}  // namespace SOUI
