// CBrowserScriptHandler: the script bridge of the browser dialogs. A page sends one query per call,
// a JSON object {"func_name": command, "param_list": its parameter}; the bridge runs the command's
// handler and answers {"code":<n>,"message":<payload>}. The dialogs derive from it and feed it their
// pages' queries; they decide beforehand which pages may use it.
//
// Handlers run on the UI thread. Nothing thrown gets out of Dispatch, RunCommand or a handler of
// this class: a failure answers code 1.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "browser/bridge/bridge_commands.h"

class CBrowserScriptHandler {
 public:
  // Answers a hook gives instead of running the command: run it again on the UI thread (2), on
  // the dialog's worker pool (3).
  static constexpr int kNeedsUIThread = 2;
  static constexpr int kNeedsWorker = 3;

  CBrowserScriptHandler();
  virtual ~CBrowserScriptHandler();
  CBrowserScriptHandler(const CBrowserScriptHandler&) = delete;
  CBrowserScriptHandler& operator=(const CBrowserScriptHandler&) = delete;

  // Handles a page's query on any thread. Returns 1 (answer code 1) for a query that is not a JSON
  // object or an answer that is not JSON; 2 with the answer untouched when the command needs the UI
  // thread and onUIThread is false; a hook's own result; otherwise the answer's integer "code" (0
  // when it has none).
  int Dispatch(const std::wstring& query, bool onUIThread, std::wstring& answer);
  // Runs the query's command and returns its answer (code 1 for a bad query or an unknown command).
  // UI thread only; hooks are not consulted.
  std::wstring RunCommand(const std::wstring& query);
  // {"code":<code>,"message":<payload>}; the payload is JSON text put in unchanged, "{}" when empty.
  static std::wstring MakeAnswer(int code, const std::wstring& payload);
  // The window OpenUrl's inner browser dialog opens over; null means the host's main window.
  void SetOwnerWindow(HWND owner) { owner_ = owner; }
  // Posts the task that opens the inner browser dialog for the URL to the UI thread through the
  // kit's notify centre; nothing when the URL is empty or there is no centre.
  void PostClientBrowserTask(const std::wstring& url, const std::wstring& paramText);

 protected:
  using Hook = std::function<int(const std::wstring& paramText, bool onUIThread, std::wstring& answer)>;
  // Registers a hook consulted before the commands, on whatever thread calls Dispatch. Only while
  // the object is being built: the tables are read without a lock afterwards.
  void AddHook(const std::wstring& name, Hook hook);

#define BRIDGE_DECLARE_HANDLER(name) virtual std::wstring On##name(const std::wstring& paramText);
  BRIDGE_COMMANDS(BRIDGE_DECLARE_HANDLER)
#undef BRIDGE_DECLARE_HANDLER

  // Reported by RequestParam: "stat_game" (0 means the shared value "ChooseGameID") and "stat_tool".
  int32_t gameId_ = 0;
  int32_t statTool_ = 0;

 private:
  using Command = std::function<std::wstring(const std::wstring& paramText)>;
  // Opens the inner browser dialog for OpenUrl as the URL manager allows.
  void OpenClientBrowser(const std::wstring& url, const std::wstring& paramText);

  std::unordered_map<std::wstring, Command> commands_;
  HWND owner_ = nullptr;
  std::unordered_map<std::wstring, Hook> hooks_;
};

// Answers code 1 with "{}" when the body throws.
template <class Body>
std::wstring AnswerOrFail(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    try {
      return CBrowserScriptHandler::MakeAnswer(1, L"{}");
    } catch (...) {
      return std::wstring();
    }
  }
}
