/*
 * Runs a page's download request: it asks the user for a path, hands the transfer to the network
 * service as a task, and posts the outcome to the page as a script. StartDownload reports only
 * whether the task was handed over; the result of the transfer itself arrives through the
 * request's callback. StartReplyCode turns the first answer into a code and message.
 */
#include "browser/qqgame/download_task.h"

#include "browser/bridge/bridge_json.h"
#include "browser/dialogs/live_dialogs.h"
#include "browser/dialogs/page_scripts.h"
#include "browser/qqgame/qqgame_texts.h"
#include "browser/qqgame/save_path_dialog.h"
#include "framework/zentari_services.h"
#include "util/encoding.h"

namespace qqgame {

namespace {

// The address's scheme, in any case; the service verifies the server as every request does.
bool IsHttps(const std::wstring& url) { return _wcsnicmp(url.c_str(), L"https://", 8) == 0; }

DownloadOutcome Fetch(IZentariNetworkService& service, const DownloadRequest& request, const std::wstring& path) {
  std::string ansiPath;
  // The service takes a narrow path, so a path that fails the conversion ends here, before any
  // transfer.
  if (!WideToAnsiExactly(path, ansiPath)) return DownloadOutcome::kDownloadFailed;
  if (service.DownloadFile(Utf8FromWide(request.url).c_str(), ansiPath.c_str(), 0, 0, 0, 0) < 0) {
    return DownloadOutcome::kDownloadFailed;
  }
  // Without an install function the file is still downloaded, but the outcome is kNotInstalled.
  return request.install && request.install(path) ? DownloadOutcome::kInstalled : DownloadOutcome::kNotInstalled;
}

}  // namespace

DownloadStart StartDownload(const DownloadRequest& request) {
  // The scheme is checked first, so a refused address never brings up the save dialog.
  if (!IsHttps(request.url)) return DownloadStart::kNotHttps;
  const std::wstring path = AskSavePath(request.owner, ProposedFileName(request.nameFrom));
  if (path.empty()) return DownloadStart::kCancelled;
  IZentariNetworkService* service = FindService<IZentariNetworkService>();
  if (!service) return DownloadStart::kNoNetworkService;
  // The task holds its own copies of the request and path, but only a pointer to the service,
  // which must stay valid until the task ends.
  service->RunTask([service, request, path] {
    // This starting value is what the page hears when Fetch throws, even if the exception came
    // from the install step.
    DownloadOutcome outcome = DownloadOutcome::kDownloadFailed;
    try {
      outcome = Fetch(*service, request, path);
    } catch (...) {
    }
    try {
      if (request.callback) PostPageCallback(request.page, request.callback(outcome));
    } catch (...) {
    }
  });
  return DownloadStart::kHandedOver;
}

// The message is left untouched when the download was handed over; the other cases overwrite it.
int StartReplyCode(DownloadStart start, std::wstring& message, const std::wstring& refused,
                   const std::wstring& noService) {
  switch (start) {
    case DownloadStart::kHandedOver:
      return 0;
    case DownloadStart::kCancelled:
      message = kCancelled;
      return 3;
    case DownloadStart::kNotHttps:
      message = refused;
      return 4;
    case DownloadStart::kNoNetworkService:
    default:
      message = noService;
      return 4;
  }
}

bool PostPageCallback(const RequestPage& page, const std::wstring& script) {
  if (page.dialog == 0 || page.origin.empty()) return false;
  // The origin is used twice: it goes along with the post, and the script tests it again when it
  // runs.
  return PostScriptToLiveDialog(page.dialog, page.origin, ForOriginOnly(page.origin, script));
}

}  // namespace qqgame
