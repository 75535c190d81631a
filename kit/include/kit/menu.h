// SMenu: a Win32 popup menu built from a menu resource ("SMENU:name").
//
//   <menu>
//     <item id="1" text="显示主界面"/>
//     <sep/>
//     <item text="更多">                  <!-- an item with items is a submenu -->
//       <item id="2" text="关于" disable="1"/>
//     </item>
//     <item id="6">退出</item>            <!-- element text when there is no "text" -->
//   </menu>
//
// Item attributes: "id" (the WM_COMMAND id, 0-65535), "text" (named strings allowed), "disable",
// "check". The system draws the menu; the chosen item arrives at the owner as WM_COMMAND.
#pragma once

#include <windows.h>

#include <pugixml.hpp>

#include "kit/sstring.h"

namespace SOUI {

class SMenu {
 public:
  SMenu() = default;
  ~SMenu();
  SMenu(const SMenu&) = delete;
  SMenu& operator=(const SMenu&) = delete;

  // Builds the menu from a resource "TYPE:name"; false (logged) when the resource is missing, is
  // not a <menu> or holds a malformed item. A menu built before is destroyed first.
  BOOL LoadMenu(const SStringW& resId);
  // Builds the menu from a <menu> node.
  BOOL LoadMenu(pugi::xml_node menu);
  HMENU m_hMenu = nullptr;

  // Shows the menu at a screen point for `owner` and returns when it closes: with
  // TPM_RETURNCMD the chosen id (0 for none), otherwise nonzero when it could be shown and the
  // choice is posted to the owner as WM_COMMAND.
  UINT TrackPopupMenu(UINT flags, int x, int y, HWND owner);

 private:
  void DestroyMenu();
};

}  // namespace SOUI
