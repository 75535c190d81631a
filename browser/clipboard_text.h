// Putting a text on the clipboard as Unicode text. The text is copied into memory for the clipboard
// before the clipboard is opened and emptied, so a failure up to the hand-over leaves the user's
// clipboard as it was.
#pragma once

#include <windows.h>

#include <string>

enum class ClipboardOutcome {
  kPut,        // the clipboard holds the text
  kNoMemory,   // the memory for the clipboard could not be had; the clipboard is untouched
  kNoLock,     // that memory could not be locked; the clipboard is untouched
  kNotOpened,  // another window holds the clipboard open; it is untouched
  kNotTaken,   // the clipboard was opened but did not take the text
};

ClipboardOutcome PutUnicodeTextOnClipboard(const std::wstring& text);

// The same, telling the user in the framework's error box (owned by `boxOwner`, a framework owner
// value) when the memory could not be had ("剪切板被占用") or locked ("内存不足"); a clipboard held
// by another window fails silently. True when the clipboard holds the text.
bool PutTextOnClipboardOrSay(const std::wstring& text, HWND boxOwner);
