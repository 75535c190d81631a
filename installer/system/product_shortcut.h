// The product's shortcut "鹬灯Redo.lnk" on the desktop of all users: Tallisko.exe in the install
// folder, started with "-e=1".
#pragma once

#include <string>

// Replaces the product shortcut with one to Tallisko.exe in `install_folder`. Best effort; does
// nothing when the common desktop cannot be determined.
void CreateProductShortcut(const std::wstring& install_folder);

// Deletes the product shortcut. Best effort.
void DeleteProductShortcut();
