/*
 * Maps serials to windows under one mutex, which is held across both the origin check and the
 * post, so no script can be posted once its dialog is off the list. Ownership of the text follows
 * the message: the poster holds it until PostMessageW succeeds, then the dialog or
 * UnlistLiveDialog frees it.
 */
#include "browser/dialogs/live_dialogs.h"

#include <map>
#include <memory>
#include <mutex>

#include "browser/dialogs/browser_dialog.h"

namespace {

struct LiveDialog {
  HWND window;
  std::function<std::wstring()> mainPageOrigin;
};

std::mutex listLock;
std::map<uint64_t, LiveDialog> listed;
// Incremented before use, so serials begin at 1 and 0 can stand for no dialog.
uint64_t lastSerial = 0;

}  // namespace

uint64_t ListLiveDialog(HWND window, std::function<std::wstring()> mainPageOrigin) {
  std::lock_guard<std::mutex> lock(listLock);
  const uint64_t serial = ++lastSerial;
  listed[serial] = LiveDialog{window, std::move(mainPageOrigin)};
  return serial;
}

void UnlistLiveDialog(uint64_t serial) {
  HWND window = nullptr;
  {
    std::lock_guard<std::mutex> lock(listLock);
    auto it = listed.find(serial);
    if (it == listed.end()) return;
    window = it->second.window;
    listed.erase(it);
  }
  // Nothing is posted to the window from here on; what came before waits in its queue.
  MSG msg;
  // PeekMessageW sees only the calling thread's messages, hence the need to unlist on the window's
  // own thread.
  while (::PeekMessageW(&msg, window, UM_BROWSER_RUN_SCRIPT, UM_BROWSER_RUN_SCRIPT, PM_REMOVE | PM_QS_POSTMESSAGE))
    delete reinterpret_cast<std::wstring*>(msg.wParam);
}

bool PostScriptToLiveDialog(uint64_t serial, const std::wstring& origin, const std::wstring& script) {
  if (origin.empty()) return false;
  auto text = std::make_unique<std::wstring>(script);
  std::lock_guard<std::mutex> lock(listLock);
  auto it = listed.find(serial);
  if (it == listed.end() || !it->second.mainPageOrigin || it->second.mainPageOrigin() != origin) return false;
  if (!::PostMessageW(it->second.window, UM_BROWSER_RUN_SCRIPT, reinterpret_cast<WPARAM>(text.get()), 0)) return false;
  text.release();  // the dialog's now
  return true;
}
