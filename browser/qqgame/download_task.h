// A download that a page asked for, from the user's choice of a path to the page callback that
// tells how it ended. The request runs on the UI thread; the download and the installer run on the
// network service's thread, which reaches the page only through the posted callback.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "browser/custom_evt_handler.h"

namespace qqgame {

enum class DownloadStart {
  kHandedOver,        // the network service has it; a callback follows
  kNotHttps,          // the address is not https: nothing asked, nothing fetched
  kCancelled,         // the user chose no path
  kNoNetworkService,  // the host has none
};

enum class DownloadOutcome {
  kDownloadFailed,  // not fetched (or the path could not be handed to the download)
  kInstalled,
  kNotInstalled,  // the installer is missing, unsigned, could not be started or did not install
};

struct DownloadRequest {
  HWND owner = nullptr;    // of the save dialog
  std::wstring nameFrom;   // the address the proposed file name is taken from
  std::wstring url;        // the address fetched
  RequestPage page;        // where the callback goes
  // Runs the fetched file's installer on the service's thread; true when it installed.
  std::function<bool(const std::wstring& path)> install;
  // The page callback script for an outcome.
  std::function<std::wstring(DownloadOutcome)> callback;
};

// The reply code of a download's start: 0 handed over; 3 with "已取消下载" when no path was
// chosen; 4 with `refused` for an address that is not https, with `noService` without a network
// service.
int StartReplyCode(DownloadStart start, std::wstring& message, const std::wstring& refused,
                   const std::wstring& noService);

// Asks for the path and hands the download over. A path the ANSI code page cannot carry (the
// service's download takes an ANSI path) is never fetched under another name: that download fails.
DownloadStart StartDownload(const DownloadRequest& request);

// Posts a page callback to the page of a request, to run there only: while the dialog lives and its
// main page is of the request's origin, and in a document of that origin. False when not posted.
bool PostPageCallback(const RequestPage& page, const std::wstring& script);

}  // namespace qqgame
