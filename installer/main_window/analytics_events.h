// The main window's usage events, reported through CReporter.
#pragma once

inline constexpr char kEventSetShow[] = "tallisko_set_show";              // install look shown
inline constexpr char kEventDisclaimerClick[] = "tallisko_disclaimer_cli";  // risk notice ticked
inline constexpr char kEventSetClick[] = "tallisko_set_cli";                // deploy button
inline constexpr char kEventUninstallClick[] = "tallisko_un_cli";           // uninstall button
