// What the uninstaller deletes: the product's per-user data folders and the install folder, and
// the test that keeps a wrong install folder from taking anything else with it.
#pragma once

#include <string>
#include <vector>

// The folders to delete, in order: "dorvask", "Vantor" and "Tallisko" in the local and the roaming
// application data, ".videvidu" in the Windows folder, "dorvask", "Vantor", "Tallisko" and
// ".videvidu" in the user's profile, then `install_folder`. A folder whose base cannot be
// determined is left out (never turned into a path at the root of a drive), and so is one that is
// the install folder itself; one that holds the install folder comes after it.
std::vector<std::wstring> UninstallTargets(const std::wstring& install_folder);

// Whether the install folder may be deleted as a whole: it must be an existing folder that holds
// "Uninstall.exe", and, under whatever name it is given ("\\?\", a short name, a link on the way),
// neither the root of a drive nor a folder that is, or holds, one of the
// system's or the user's special folders (the Windows folder, Program Files, the profiles, the
// desktop, the documents, the application data, the temporary folder, ...).
bool IsDeletableInstallFolder(const std::wstring& install_folder);
