// The package-size probe: one HEAD request for the package, then UM_PACKAGE_SIZE with its size.
#pragma once

#include <windows.h>

#include <string>

#include "deploy/package_address.h"

// Thread body. When the answer's status is 200 and it has a "Content-Length" header (any letter
// case) whose value reads as a number in the manner of std::stoll, posts UM_PACKAGE_SIZE with the
// number in FormatByteSize's text to `window`. Anything else (no answer, another status, no or a
// malformed length, an exception) posts nothing.
void ProbePackageSize(HWND window, const std::string& url = PackageUrl());

// Runs ProbePackageSize for `window` on a new detached thread. False when the thread could not be
// started (the size then stays unknown).
bool StartPackageSizeProbe(HWND window);
