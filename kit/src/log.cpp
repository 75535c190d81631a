/*
 * Formats a log message into fixed buffers, writes it to the debugger output and passes it as a
 * record to one replaceable sink. A single mutex guards both calling and replacing the sink.
 */
#include "kit/log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace SOUI {
namespace {

std::mutex& SinkLock() {
  static std::mutex m;
  return m;
}
std::function<void(const SLogRecord&)>& Sink() {
  static std::function<void(const SLogRecord&)> sink;
  return sink;
}
const wchar_t* LevelName(int level) {
  static const wchar_t* names[] = {L"TRACE", L"DEBUG", L"INFO", L"WARN", L"ERROR", L"FATAL"};
  return level >= 0 && level <= 5 ? names[level] : L"?";
}

}  // namespace

void SLogWrite(const wchar_t* tag, int level, const char* file, int line, const char* function,
               const wchar_t* fmt, ...) {
  wchar_t buf[1024];
  va_list args;
  va_start(args, fmt);
  int n = _vsnwprintf(buf, 1024, fmt ? fmt : L"", args);
  va_end(args);
  // A text that fills or exceeds the buffer comes back without a terminator, so it is cut to 1023
  // characters.
  if (n < 0 || n >= 1024) buf[1023] = L'\0';

  SLogRecord rec;
  rec.tag = tag ? tag : L"";
  rec.level = level;
  rec.file = file ? file : "";
  rec.line = line;
  rec.function = function ? function : "";
  rec.text = buf;

  wchar_t out[1400];
  _snwprintf(out, 1400, L"%ls [%ls] %hs %hs(%d): %ls\n", rec.tag.c_str(), LevelName(level), rec.function.c_str(),
             rec.file.c_str(), line, buf);
  out[1399] = L'\0';
  OutputDebugStringW(out);

  std::lock_guard<std::mutex> lock(SinkLock());
  // Runs with the lock held, and the mutex is not recursive: a sink must neither log nor replace
  // the sink.
  if (Sink()) Sink()(rec);
}

// Returns the previous sink so that the caller can restore it.
std::function<void(const SLogRecord&)> SLogSetSink(std::function<void(const SLogRecord&)> sink) {
  std::lock_guard<std::mutex> lock(SinkLock());
  auto old = std::move(Sink());
  Sink() = std::move(sink);
  return old;
}

}  // namespace SOUI
