/*
 * Serves the hall's actions and answers each with a code and a message in one JSON text. A
 * download only begins here: RunInstaller is handed over with the request, and its result later
 * picks the code of the page callback. RunInstaller and StartHall write the user's flag, while the
 * check reads it without looking for the program itself.
 */
#include "browser/qqgame/qqgame_download_handler.h"

#include "browser/bridge/bridge_json.h"
#include "browser/qqgame/download_task.h"
#include "browser/qqgame/installed_flags.h"
#include "browser/qqgame/qqgame_programs.h"
#include "browser/qqgame/qqgame_texts.h"
#include "browser/qqgame/signed_installer.h"

using namespace qqgame;

std::wstring QQGameDownloadHandler::Handle(const Json::Value& param) { return HandleFrom(RequestPage{}, param); }

std::wstring QQGameDownloadHandler::HandleFrom(const RequestPage& page, const Json::Value& param) {
  const std::wstring action = WideFromUtf8(MemberText(param, "action"));
  const std::wstring url = WideFromUtf8(MemberText(param, "url"));
  int code = 0;
  std::wstring message = kOk;
  if (action == L"check_installed") {
    if (!IsInstalled()) {
      code = -1;
      message = kHallNotInstalled;
    }
  } else if (action == L"download") {
    code = DownloadQQGame(url, message, page);
  } else if (action == L"started") {
    if (!StartHall()) {
      code = 1;
      message = kHallNotFound;
    }
  }
  return HallReply(code, message);
}

int QQGameDownloadHandler::DownloadQQGame(const std::wstring& url, std::wstring& message, const RequestPage& page) {
  DownloadRequest request;
  request.owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(GetOwner()));
  request.nameFrom = url;
  request.url = url;  // the query too
  request.page = page;
  request.install = &QQGameDownloadHandler::RunInstaller;
  // Captures nothing and uses only constant texts, so it can still be called after this method has
  // returned.
  request.callback = [](DownloadOutcome outcome) {
    switch (outcome) {
      case DownloadOutcome::kDownloadFailed:
        return HallCallback(4, kHallDownloadFailed);
      case DownloadOutcome::kInstalled:
        return HallCallback(0, kHallInstalled);
      default:
        return HallCallback(2, kHallNotInstalledByInstaller);
    }
  };
  return StartReplyCode(StartDownload(request), message, kHallDownloadFailed, kHallNoNetworkService);
}

bool QQGameDownloadHandler::IsInstalled() { return ReadInstalledFlag(kHallSection); }

bool QQGameDownloadHandler::StartHall() {
  const std::wstring arguments = HallStartArguments(CurrentUserId());
  // The place is looked up on each start and the flag is not consulted, so a hall set up by other
  // means starts too; its flag then stays as it was.
  const std::wstring hall = FindHallExe();
  if (hall.empty()) {
    WriteInstalledFlag(kHallSection, false);
    return false;
  }
  return StartProgram(hall, arguments);
}

// False leads to code 2 in the callback. It leaves an earlier flag alone, since only StartHall
// writes "0".
bool QQGameDownloadHandler::RunInstaller(const std::wstring& path) {
  if (!RunSignedInstaller(path, HallInstallerArguments(CurrentUserId()))) return false;
  // An installer that ended without putting the hall where it is started from did not install it.
  if (FindHallExe().empty()) return false;
  WriteInstalledFlag(kHallSection, true);
  return true;
}

// The qualified name is needed: a plain FindHallExe() here would call this method itself without
// end.
std::wstring QQGameDownloadHandler::FindHallExe() { return qqgame::FindHallExe(); }
