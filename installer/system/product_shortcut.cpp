/*
 * Binds the general desktop-link functions to the product's fixed names, so creating and deleting
 * address the same link file; their results are dropped.
 */
#include "system/product_shortcut.h"

#include "product/product_names.h"
#include "system/shell_link.h"

void CreateProductShortcut(const std::wstring& install_folder) {
  CreateDesktopShortcut(product::kShortcutName, install_folder + L"\\" + product::kExecutable, L"",
                        product::kShortcutArguments, L"");
}

void DeleteProductShortcut() { DeleteDesktopShortcut(product::kShortcutName); }
