/*
 * Copies a text into movable global memory and hands that block to the clipboard; a wrapper turns
 * the outcome into a bool and, for two failures, a message box. The block stays with its local
 * owner until the clipboard accepts it, and the session object closes the clipboard on every way
 * out.
 */
#include "browser/clipboard_text.h"

#include <windows.h>

#include <cstring>

#include "framework/framework_host.h"
#include "win/unique_handle.h"

namespace {

// The clipboard opened with no owner window while this lives.
class OpenClipboardSession {
 public:
  // The result is remembered because only a successful open may be paired with a close.
  OpenClipboardSession() : open_(OpenClipboard(nullptr) != FALSE) {}
  ~OpenClipboardSession() {
    if (open_) CloseClipboard();
  }
  OpenClipboardSession(const OpenClipboardSession&) = delete;
  OpenClipboardSession& operator=(const OpenClipboardSession&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

}  // namespace

ClipboardOutcome PutUnicodeTextOnClipboard(const std::wstring& text) {
  // The text "abc" needs (3 + 1) * 2 = 8 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  win::UniqueGlobalMemory block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes));
  if (!block.get()) return ClipboardOutcome::kNoMemory;
  void* memory = GlobalLock(block.get());
  if (!memory) return ClipboardOutcome::kNoLock;
  std::memcpy(memory, text.c_str(), bytes);  // with the terminator
  GlobalUnlock(block.get());

  OpenClipboardSession clipboard;
  if (!clipboard.IsOpen()) return ClipboardOutcome::kNotOpened;
  // Emptying must come first; a refusal after it leaves the old contents gone.
  if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, block.get())) return ClipboardOutcome::kNotTaken;
  // After success the system owns the memory, so the local owner must not free it.
  block.release();  // the clipboard's now
  return ClipboardOutcome::kPut;
}

bool PutTextOnClipboardOrSay(const std::wstring& text, HWND boxOwner) {
  const wchar_t* problem = nullptr;
  switch (PutUnicodeTextOnClipboard(text)) {
    case ClipboardOutcome::kPut:
      return true;
    case ClipboardOutcome::kNoMemory:
      problem = L"剪切板被占用";
      break;
    case ClipboardOutcome::kNoLock:
      problem = L"内存不足";
      break;
    case ClipboardOutcome::kNotOpened:
    case ClipboardOutcome::kNotTaken:
      break;
  }
  // Still null for kNotOpened and kNotTaken, which therefore show no box.
  if (problem) {
    if (IZentariFramework* host = GetFramework()) host->ShowMessageBox(boxOwner, problem, L"错误", 0, 0, nullptr, nullptr, 0);
  }
  return false;
}
