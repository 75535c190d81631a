// Whether the handlers installed the hall or an app, per framework user: "1" (an installer run) or
// "0" (a start found nothing) under the user id in a section of the framework's configuration file.
// Missing and "0" both read as not installed. Written from the UI thread and the network service's
// thread alike; each write is one private-profile call.
#pragma once

#include <cstdint>
#include <string>

namespace qqgame {

inline constexpr wchar_t kHallSection[] = L"QQGameDownload";

// The framework user: the host's shared "UserId" (8 bytes, unsigned), 0 when there is none.
uint64_t CurrentUserId();
bool ReadInstalledFlag(const std::wstring& section);
void WriteInstalledFlag(const std::wstring& section, bool installed);

}  // namespace qqgame
