/*
 * Stores a number for each user and section, taking the shared user id afresh on every call as the
 * key name.
 */
#include "browser/qqgame/installed_flags.h"

#include "browser/dialogs/shared_user.h"
#include "browser/qqgame/qqgame_texts.h"
#include "framework/host_config.h"

namespace qqgame {

uint64_t CurrentUserId() { return ReadSharedUInt64(L"UserId"); }

// Any number but zero counts as set.
bool ReadInstalledFlag(const std::wstring& section) {
  return ReadHostConfigInt(section.c_str(), UserIdText(CurrentUserId()).c_str(), 0) != 0;
}

void WriteInstalledFlag(const std::wstring& section, bool installed) {
  WriteHostConfigString(section.c_str(), UserIdText(CurrentUserId()).c_str(), installed ? L"1" : L"0");
}

}  // namespace qqgame
