// QQGameAppsDownloadHandler: DownloadEvent requests of type "QQGameApps" about one app of the game
// platform, named by the page: "packkey" (the app's key and the "id" of every reply and callback),
// "packname" (its display name, P below), "channelid" and "url".
//
//   check_installed  0 "ok" when the user's flag for the app is set, else -1 "未安装"P
//   download         0 "ok" when handed over (a callback follows), 3 "已取消下载" when no path was
//                    chosen, 4 with a failure text when the address is not https or there is no
//                    network service; the address is fetched without its query
//   started          0 "ok" when the launcher was started with the app's arguments, else 1 (and the
//                    user's flag for the app becomes "0")
//   anything else    0 "ok"
//
// After a download: 4 when it failed, 0 when the installer was started and ended (the user's flag
// for the app becomes "1"; nothing tells whether it installed the app), else 2.
//
// The key and the channel go into command lines, a configuration section and page scripts: a key
// or channel that IsAppKey refuses starts and writes nothing (check_installed -1, started 1, a
// download's callback 2 at once, without a save dialog).
#pragma once

#include <string>

#include "browser/qqgame/qqgame_download_handler.h"

class QQGameAppsDownloadHandler : public QQGameDownloadHandler {
 public:
  explicit QQGameAppsDownloadHandler(const std::wstring& name = L"QQGameApps") : QQGameDownloadHandler(name) {}

  std::wstring HandleFrom(const RequestPage& page, const Json::Value& param) override;

  int DownloadQQGameApps(const std::wstring& url, const std::wstring& key, const std::wstring& name,
                         const std::wstring& channel, std::wstring& message, const RequestPage& page);
  // "QQGameApps_" + key + "_Download".
  static std::wstring AppSectionName(const std::wstring& key);
  static bool IsAppInstalled(const std::wstring& key);
  static bool StartApp(const std::wstring& key, const std::wstring& channel);
  static bool RunAppInstaller(const std::wstring& key, const std::wstring& channel, const std::wstring& path);
  static std::wstring FindLauncher();
};
