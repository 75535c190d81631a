/*
 * Joins topic, text and, for a nonzero code, the system's wording of it into one string, which
 * goes to the debugger in a single call.
 */
#include "deploy/debug_output.h"

#include "win/unique_handle.h"

void DebugOutput(const wchar_t* topic, const std::wstring& what, DWORD error) {
  std::wstring text = std::wstring(L"Tallisko ") + topic + L": " + what;
  if (error != 0) {
    wchar_t* message = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    const win::UniqueLocalMemory owner(message);
    text += L": error " + std::to_wstring(error);
    if (n > 0 && message) {
      std::wstring system_text(message, n);
      // The system's text can end in blanks or a line break, which would split the line before its
      // closing parenthesis; "Access is denied. " becomes "(Access is denied.)".
      while (!system_text.empty() && (system_text.back() == L' ' || system_text.back() == L'\r' ||
                                      system_text.back() == L'\n'))
        system_text.pop_back();
      text += L" (" + system_text + L")";
    }
  }
  OutputDebugStringW((text + L"\n").c_str());
}
