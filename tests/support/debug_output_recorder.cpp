#include "debug_output_recorder.h"

#include <memory>
#include <mutex>

namespace testsupport {
namespace {

// One recorder at a time; the handler runs on whichever thread writes.
std::mutex lock;
std::unique_ptr<std::string> recording;

std::string AnsiToUtf8(const char* text, size_t size) {
  if (size == 0) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(size), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(size), wide.data(), n);
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(m), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, utf8.data(), m, nullptr, nullptr);
  return utf8;
}

// OutputDebugString raises this exception (its wide form, where there is one, falls back on it
// when no debugger took the wide one): arguments are the text's size with its terminator and the
// text. The search goes on, so the system handles the text as it always does.
LONG CALLBACK Record(EXCEPTION_POINTERS* e) {
  const EXCEPTION_RECORD& r = *e->ExceptionRecord;
  if (r.ExceptionCode != DBG_PRINTEXCEPTION_C || r.NumberParameters < 2 || r.ExceptionInformation[1] == 0) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  const char* text = reinterpret_cast<const char*>(r.ExceptionInformation[1]);
  size_t size = static_cast<size_t>(r.ExceptionInformation[0]);
  while (size > 0 && text[size - 1] == '\0') --size;
  std::string line = AnsiToUtf8(text, size);
  if (line.empty() || line.back() != '\n') line += '\n';
  std::lock_guard<std::mutex> hold(lock);
  if (recording) *recording += line;
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

DebugOutputRecorder::DebugOutputRecorder() {
  {
    std::lock_guard<std::mutex> hold(lock);
    recording = std::make_unique<std::string>();
  }
  handler_ = AddVectoredExceptionHandler(1, Record);
}

DebugOutputRecorder::~DebugOutputRecorder() {
  if (handler_) RemoveVectoredExceptionHandler(handler_);
  std::lock_guard<std::mutex> hold(lock);
  recording.reset();
}

std::string DebugOutputRecorder::Text() const {
  std::lock_guard<std::mutex> hold(lock);
  return recording ? *recording : std::string();
}

std::string DebugOutputRecorder::LineWith(const std::string& part) const {
  const std::string text = Text();
  const size_t at = text.find(part);
  if (at == std::string::npos) return {};
  const size_t begin = text.rfind('\n', at);
  const size_t start = begin == std::string::npos ? 0 : begin + 1;
  return text.substr(start, text.find('\n', at) - start);
}

}  // namespace testsupport
