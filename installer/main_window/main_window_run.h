// The main window's road of the program.
#pragma once

// Creates the main window from its layout, initialises, centres and shows it, and runs the kit's
// message loop until it is destroyed. Returns the loop's exit code. The window kit must be set up.
int RunMainWindow();
