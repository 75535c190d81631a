// The browser dialogs that workers may send page scripts to (UM_BROWSER_RUN_SCRIPT). A dialog's
// window is listed under a serial of its own, never given twice in the process; a worker names the
// serial, never the window handle, so a script for a dialog that is gone, or for a handle that
// another window has been given since, reaches nobody and is freed by the sender.
//
// A script is posted only while the dialog's main page is of the origin it was made for, and with
// the list's lock held; a dialog leaves the list under that lock when its window's destruction
// begins and frees the scripts still queued for it, so none is left in a queue that the system
// empties silently. Any thread, but a dialog is listed and unlisted on its window's thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// Lists the window; `mainPageOrigin` tells the origin of the dialog's main page as it is now (empty
// while there is none) and is asked on the poster's thread while the dialog is listed. The serial.
uint64_t ListLiveDialog(HWND window, std::function<std::wstring()> mainPageOrigin);
// Takes the dialog off the list and frees the scripts still waiting in its window's queue.
void UnlistLiveDialog(uint64_t serial);
// Posts a copy of `script` to the listed dialog when its main page's origin is `origin` (never an
// empty one). True when posted; the dialog then runs and frees it.
bool PostScriptToLiveDialog(uint64_t serial, const std::wstring& origin, const std::wstring& script);
