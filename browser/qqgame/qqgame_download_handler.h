// QQGameDownloadHandler: DownloadEvent requests of type "QQGame" about the game hall. A page asks
// whether the hall is installed (as far as these handlers know: the user's installed flag), has its
// installer downloaded and run, or has the hall started. The reply is the bridge's answer; how a
// download ended reaches the asking page later through its status function.
//
//   check_installed  0 "ok" when the user's flag is set, else -1 "未安装QQ游戏大厅"
//   download         0 "ok" when handed over (a callback follows), 3 "已取消下载" when no path was
//                    chosen, 4 with a failure text when the address is not https or there is no
//                    network service
//   started          0 "ok" when the hall was started, else 1 (and the user's flag becomes "0")
//   anything else    0 "ok" (actions are compared exactly)
//
// After a download: 4 when it failed, 0 when the installer ran and the hall is then found where it
// is started from (the user's flag becomes "1"), else 2.
#pragma once

#include <string>

#include "browser/custom_evt_handler.h"

class QQGameDownloadHandler : public CustomBrowserEvtHandler {
 public:
  explicit QQGameDownloadHandler(const std::wstring& name = L"QQGame") : CustomBrowserEvtHandler(name) {}

  // A request whose page is not known: its download's callback reaches no page.
  std::wstring Handle(const Json::Value& param) override;
  std::wstring HandleFrom(const RequestPage& page, const Json::Value& param) override;

  // The download action: the reply code, with `message` set for a failure.
  int DownloadQQGame(const std::wstring& url, std::wstring& message, const RequestPage& page);
  static bool IsInstalled();
  // Starts the hall with the user's arguments; without a hall, writes "0" as the user's flag.
  static bool StartHall();
  // Runs the downloaded installer (signature verified) and waits for it; true when the hall is then
  // there, which also sets the user's flag.
  static bool RunInstaller(const std::wstring& path);
  static std::wstring FindHallExe();
};
