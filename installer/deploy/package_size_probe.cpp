// libcurl's headers need WinSock 2, which must come before any <windows.h>.
#include <winsock2.h>

#include "deploy/package_size_probe.h"

#include <string>
#include <thread>

#include "deploy/byte_size.h"
#include "deploy/deploy_progress.h"
#include "request/session.h"

void ProbePackageSize(HWND window, const std::string& url) {
  try {
    request::Response r = request::Head(url);
    if (r.status_code != 200) return;
    auto length = r.header.find("Content-Length");
    if (length == r.header.end()) return;
    const long long bytes = std::stoll(length->second);  // throws on no digits or out of range
    PostPackageSize(window, FormatByteSize(bytes));
  } catch (...) {
    // The size stays unknown; the window shows nothing.
  }
}

bool StartPackageSizeProbe(HWND window) {
  try {
    std::thread([window] { ProbePackageSize(window); }).detach();
    return true;
  } catch (...) {
    return false;
  }
}
