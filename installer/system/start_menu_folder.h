// A folder of the product in the Start menu of all users.
#pragma once

#include <string>

// Makes "<common Start-menu programs>\<name>" a new, empty folder (an existing one is deleted with
// its content first) and returns its path; empty when it could not be made or the Start-menu
// folder cannot be determined. `name` must be a single folder name (no separators, not "." or
// ".."); anything else gives an empty result and touches nothing.
std::wstring CreateStartMenuFolder(const std::wstring& name);
