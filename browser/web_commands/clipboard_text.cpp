/*
 * Puts text on the clipboard, with two scope guards cleaning up on every early return.
 * GlobalMemory owns the block until the clipboard accepts it, and OpenClipboardScope closes the
 * clipboard if it was opened.
 */
#include "browser/web_commands/clipboard_text.h"

#include <windows.h>

#include <cstring>

namespace {

// Movable global memory, freed unless handed over.
class GlobalMemory {
 public:
  // SetClipboardData requires memory allocated as movable, hence the lock needed to write to it.
  explicit GlobalMemory(SIZE_T bytes) : m_memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes)) {}
  ~GlobalMemory() {
    if (m_memory) GlobalFree(m_memory);
  }
  GlobalMemory(const GlobalMemory&) = delete;
  GlobalMemory& operator=(const GlobalMemory&) = delete;
  HGLOBAL get() const { return m_memory; }
  HGLOBAL release() {
    HGLOBAL memory = m_memory;
    m_memory = nullptr;
    return memory;
  }

 private:
  HGLOBAL m_memory;
};

// The clipboard, open for the scope when `opened()`.
class OpenClipboardScope {
 public:
  OpenClipboardScope() : m_open(OpenClipboard(nullptr) != FALSE) {}
  ~OpenClipboardScope() {
    if (m_open) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool opened() const { return m_open; }

 private:
  bool m_open;
};

}  // namespace

ClipboardResult PutClipboardText(const std::wstring& text) {
  // The terminating NUL is counted, as CF_UNICODETEXT ends at it: "abc" takes 4 characters, 8
  // bytes.
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  GlobalMemory memory(bytes);
  if (!memory.get()) return ClipboardResult::kNoMemory;
  void* data = GlobalLock(memory.get());
  if (!data) return ClipboardResult::kNotLocked;
  std::memcpy(data, text.c_str(), bytes);
  GlobalUnlock(memory.get());

  // Declared after the memory and so destroyed first: on a refused text the clipboard closes
  // before the block is freed.
  OpenClipboardScope clipboard;
  if (!clipboard.opened()) return ClipboardResult::kNotOpened;
  EmptyClipboard();
  if (!SetClipboardData(CF_UNICODETEXT, memory.get())) return ClipboardResult::kNotSet;
  // After success the system owns the block; without this the destructor would free it under the
  // clipboard.
  memory.release();  // the clipboard's now
  return ClipboardResult::kDone;
}
