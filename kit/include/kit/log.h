// The kit's log stream: one line per record with tag, level, function and source position, written to
// the debugger output (and to a sink that tests can install).
#pragma once

#include <functional>
#include <string>

namespace SOUI {

enum SLogLevel { SLOG_TRACE = 0, SLOG_DEBUG = 1, SLOG_INFO = 2, SLOG_WARN = 3, SLOG_ERROR = 4, SLOG_FATAL = 5 };

struct SLogRecord {
  std::wstring tag;
  int level = SLOG_INFO;
  std::string file;
  int line = 0;
  std::string function;
  std::wstring text;  // the formatted message, at most 1023 characters
};

// Formats the message (printf rules, 1024 wide characters) and writes the record.
void SLogWrite(const wchar_t* tag, int level, const char* file, int line, const char* function,
               const wchar_t* fmt, ...);
// Replaces the extra sink (empty function: none). Returns the previous one.
std::function<void(const SLogRecord&)> SLogSetSink(std::function<void(const SLogRecord&)> sink);

}  // namespace SOUI

#define SOUI_LOG_TAG L"soui4"
#define SLOG_FMT(level, fmt, ...) \
  ::SOUI::SLogWrite(SOUI_LOG_TAG, level, __FILE__, __LINE__, __FUNCTION__, fmt, ##__VA_ARGS__)
#define SLOG_FMTI(fmt, ...) SLOG_FMT(::SOUI::SLOG_INFO, fmt, ##__VA_ARGS__)
#define SLOG_FMTW(fmt, ...) SLOG_FMT(::SOUI::SLOG_WARN, fmt, ##__VA_ARGS__)
#define SLOG_FMTE(fmt, ...) SLOG_FMT(::SOUI::SLOG_ERROR, fmt, ##__VA_ARGS__)
