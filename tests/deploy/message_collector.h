// A message-only window that collects what the deploy workers and the size probe post to it,
// freeing each record as the main window would. Messages are handled while Wait... pumps.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct PostedMessage {
  UINT message = 0;
  int code = 0;           // lParam
  bool has_record = false;
  int percent = 0;
  std::wstring first, second;
};

class MessageCollector {
 public:
  MessageCollector();
  ~MessageCollector();
  MessageCollector(const MessageCollector&) = delete;
  MessageCollector& operator=(const MessageCollector&) = delete;

  HWND hwnd() const { return hwnd_; }
  const std::vector<PostedMessage>& messages() const { return messages_; }

  // Pumps this thread's messages until `done` holds or `limit_ms` pass (a guard against a hang, not
  // a measurement); returns whether `done` held.
  bool WaitUntil(const std::function<bool(const std::vector<PostedMessage>&)>& done, int limit_ms = 120000);
  // Until a UM_DEPLOY_PROGRESS with one of the final codes (0, 2, 4, 6, 7) arrived after `skip` messages.
  bool WaitForFinal(size_t skip = 0, int limit_ms = 120000);
  // Pumps for `ms` and returns; for checking that nothing more arrives.
  void Drain(int ms);

  // The deploy codes posted so far, in order.
  std::vector<int> Codes() const;

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
  std::vector<PostedMessage> messages_;
};

bool IsFinalDeployCode(int code);
