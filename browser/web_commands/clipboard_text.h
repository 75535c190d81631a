// Text put on the clipboard as Unicode text. The memory is made and filled before the clipboard is
// opened and emptied, so a failure up to then leaves what the user had there.
#pragma once

#include <string>

enum class ClipboardResult {
  kDone,
  kNoMemory,   // the memory could not be had (the clipboard untouched)
  kNotLocked,  // the memory could not be written (the clipboard untouched)
  kNotOpened,  // another window holds the clipboard (untouched)
  kNotSet,     // the clipboard was emptied but refused the text
};

ClipboardResult PutClipboardText(const std::wstring& text);
