/*
 * Matches a frame's origin against the build's semicolon-separated host list, one whole entry at a
 * time.
 */
#include "browser/dialogs/trusted_pages.h"

#include <build_settings.h>

#include <string_view>

bool IsTrustedOrigin(bool mainFrame, const std::wstring& origin) {
  if (!mainFrame || origin.compare(0, 8, L"https://") != 0) return false;
  const std::wstring_view host = std::wstring_view(origin).substr(8);
  std::wstring_view list = build_settings::kBridgeHosts;
  while (!list.empty()) {
    const size_t end = list.find(L';');
    const std::wstring_view entry = list.substr(0, end);
    if (!entry.empty() && entry == host) return true;
    if (end == std::wstring_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return false;
}

bool IsTrustedPage(const scoped_refptr<CefFrame>& frame) {
  return frame && IsTrustedOrigin(frame->IsMain(), frame->GetOrigin());
}
