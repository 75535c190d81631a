// Shell links (.lnk files).
#pragma once

#include <string>

// Saves a shell link at `link_file` to `target` with the description, arguments and icon (index 0)
// given, show command SW_SHOWNORMAL, and the target's folder (the target up to its last backslash,
// or the whole target when it has none) as working folder. Balances its own COM initialisation, so
// it runs on any thread. True when the link was saved.
bool CreateShortcut(const std::wstring& target, const std::wstring& link_file, const std::wstring& description,
                    const std::wstring& arguments, const std::wstring& icon);

// The same for the common desktop's "<link_name>.lnk", replacing an existing one. False also when
// the common desktop cannot be determined.
bool CreateDesktopShortcut(const std::wstring& link_name, const std::wstring& target, const std::wstring& description,
                           const std::wstring& arguments, const std::wstring& icon);

// Deletes the common desktop's "<link_name>.lnk"; true when it was deleted.
bool DeleteDesktopShortcut(const std::wstring& link_name);
