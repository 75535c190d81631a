// The product's names as the installer writes and looks for them.
#pragma once

namespace product {

inline constexpr wchar_t kName[] = L"Tallisko";                 // uninstall entry key and display name
inline constexpr wchar_t kExecutable[] = L"Tallisko.exe";       // the program in the install folder
inline constexpr char kExecutableA[] = "Tallisko.exe";          // the same, as zip entry names spell it
inline constexpr wchar_t kUninstaller[] = L"Uninstall.exe";     // the installer's copy in the install folder
inline constexpr wchar_t kShortcutName[] = L"鹬灯Redo";          // desktop shortcut, without ".lnk"
inline constexpr wchar_t kShortcutArguments[] = L"-e=1";
inline constexpr wchar_t kDefaultInstallFolder[] = L"C:\\Program Files (x86)\\Tallisko";

}  // namespace product
