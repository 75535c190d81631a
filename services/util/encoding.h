// Lenient conversions between UTF-8, UTF-16 and the ANSI code page: they never raise, an empty
// result stands for an empty input or a failed conversion.
#pragma once

#include <string>

// Reads the input up to its first zero byte; invalid sequences become U+FFFD.
std::wstring Utf8ToUtf16(const std::string& utf8);
// Characters the ANSI code page lacks become its default character ("?"), never a look-alike:
// fullwidth "．" or "＼" must not turn into "." or "\" in a file name.
std::string WideToAnsi(const std::wstring& wide);
// WideToAnsi for a given code page (the ANSI one is GetACP()).
std::string WideToCodePage(const std::wstring& wide, unsigned codePage);
// The flags that keep look-alikes out of a conversion to `codePage`: WC_NO_BEST_FIT_CHARS where the
// system takes that flag, 0 for the code pages that refuse any flag (UTF-8 and GB18030 among them).
unsigned long NoBestFitFlags(unsigned codePage);
// The text in the ANSI code page only when that page carries every character of it: true with the
// bytes in `ansi` when they read back as the very same text (no character dropped, replaced or
// turned into a look-alike, no NUL inside), false otherwise.
bool WideToAnsiExactly(const std::wstring& wide, std::string& ansi);
// Utf8ToUtf16, then WideToAnsi.
std::string Utf8ToAnsi(const std::string& utf8);

// The same two conversions under the names older callers use.
std::wstring ConvertUtf8ToUtf16(const std::string& utf8);
std::string ConvertWideToAnsi(const std::wstring& wide);
