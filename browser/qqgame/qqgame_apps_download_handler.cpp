/*
 * Answers a page's request about one app by turning the action into a code and a message, which
 * AppReply wraps together with the app's key. A download goes on after that reply, so its request
 * carries two lambdas: one runs the installer, the other makes the callback script for the
 * outcome. The user's flag ties the actions together: a finished installer sets it, a start
 * without a launcher clears it, and the check only reads it.
 */
#include "browser/qqgame/qqgame_apps_download_handler.h"

#include "browser/bridge/bridge_json.h"
#include "browser/qqgame/download_task.h"
#include "browser/qqgame/installed_flags.h"
#include "browser/qqgame/qqgame_programs.h"
#include "browser/qqgame/qqgame_texts.h"
#include "browser/qqgame/signed_installer.h"

using namespace qqgame;

std::wstring QQGameAppsDownloadHandler::HandleFrom(const RequestPage& page, const Json::Value& param) {
  const std::wstring action = WideFromUtf8(MemberText(param, "action"));
  const std::wstring key = WideFromUtf8(MemberText(param, "packkey"));
  const std::wstring name = WideFromUtf8(MemberText(param, "packname"));
  const std::wstring channel = WideFromUtf8(MemberText(param, "channelid"));
  const std::wstring url = WideFromUtf8(MemberText(param, "url"));
  int code = 0;
  std::wstring message = kOk;
  if (action == L"check_installed") {
    if (!IsAppInstalled(key)) {
      code = -1;
      message = kAppNotInstalled + name;
    }
  } else if (action == L"download") {
    code = DownloadQQGameApps(url, key, name, channel, message, page);
  } else if (action == L"started") {
    if (!StartApp(key, channel)) {
      code = 1;
      message = kAppNotFoundBefore + name + kAppNotFoundAfter;
    }
  }
  return AppReply(key, code, message);
}

int QQGameAppsDownloadHandler::DownloadQQGameApps(const std::wstring& url, const std::wstring& key,
                                                  const std::wstring& name, const std::wstring& channel,
                                                  std::wstring& message, const RequestPage& page) {
  // Key and name are captured by value, because the script is made when the download has ended,
  // after this call has returned.
  const auto callback = [key, name](DownloadOutcome outcome) {
    switch (outcome) {
      case DownloadOutcome::kDownloadFailed:
        return AppCallback(key, 4, name + kAppDownloadFailed);
      case DownloadOutcome::kInstalled:
        return AppCallback(key, 0, name + kAppInstalled);
      default:
        return AppCallback(key, 2, name + kAppNotInstalledByInstaller);
    }
  };
  if (!IsAppKey(key) || !IsAppKey(channel)) {
    // Nothing of it can be installed: the page hears so at once.
    PostPageCallback(page, callback(DownloadOutcome::kNotInstalled));
    // The 0 leaves `message` at the caller's ok text, so the reply reads as handed over and the
    // failure arrives through the callback alone.
    return 0;
  }
  // "a/setup.exe?v=2" becomes "a/setup.exe"; without a "?", find gives npos and substr keeps the
  // whole text.
  const std::wstring address = url.substr(0, url.find(L'?'));
  DownloadRequest request;
  request.owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(GetOwner()));
  request.nameFrom = address;
  request.url = address;
  request.page = page;
  // Holds copies and calls a static method, so it does not need this handler when it runs on the
  // other thread.
  request.install = [key, channel](const std::wstring& path) { return RunAppInstaller(key, channel, path); };
  request.callback = callback;
  return StartReplyCode(StartDownload(request), message, name + kAppDownloadFailed, name + kAppNoNetworkService);
}

std::wstring QQGameAppsDownloadHandler::AppSectionName(const std::wstring& key) {
  return L"QQGameApps_" + key + L"_Download";
}

// The key is checked first, so a refused one never becomes part of a section name.
bool QQGameAppsDownloadHandler::IsAppInstalled(const std::wstring& key) {
  return IsAppKey(key) && ReadInstalledFlag(AppSectionName(key));
}

bool QQGameAppsDownloadHandler::StartApp(const std::wstring& key, const std::wstring& channel) {
  if (!IsAppKey(key) || !IsAppKey(channel)) return false;
  const std::wstring arguments = AppLauncherArguments(key, channel, CurrentUserId());
  const std::wstring launcher = FindLauncher();
  // Only a missing launcher clears the flag; one that is found but does not start leaves it as it
  // was.
  if (launcher.empty()) {
    WriteInstalledFlag(AppSectionName(key), false);
    return false;
  }
  return StartProgram(launcher, arguments);
}

bool QQGameAppsDownloadHandler::RunAppInstaller(const std::wstring& key, const std::wstring& channel,
                                                const std::wstring& path) {
  if (!IsAppKey(key) || !IsAppKey(channel)) return false;
  // When the installer is not run, a flag from an earlier installation stays untouched.
  if (!RunSignedInstaller(path, AppInstallerArguments(channel, CurrentUserId()))) return false;
  WriteInstalledFlag(AppSectionName(key), true);
  return true;
}

std::wstring QQGameAppsDownloadHandler::FindLauncher() { return qqgame::FindLauncher(); }
