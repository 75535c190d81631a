// The inner browser dialog that a page's OpenUrl opens: a browser dialog with its default layout,
// its box (type, size, title) read from the page's parameter object, showing the URL, run modally
// over the owner and destroyed when the run ends. UI thread only; defined with the browser dialog.
#pragma once

#include <windows.h>

#include <string>

void RunInnerBrowserDialog(HWND owner, const std::wstring& url, const std::wstring& paramText);
