#include "ini/line_list.h"

#include <climits>
#include <memory>
#include <new>
#include <stdexcept>

#include "crypto/rc4.h"
#include "file/mit_file.h"
#include "file/path_utils.h"
#include "util/string_split.h"

namespace {

// Appends each run of characters that are not separators.
template <typename IsSeparator>
void AddRuns(std::vector<LineEntry>& lines, const std::string& text, IsSeparator separator) {
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && separator(text[at])) ++at;
    const size_t start = at;
    while (at < text.size() && !separator(text[at])) ++at;
    if (at > start) lines.push_back({text.substr(start, at - start), 0});
  }
}

}  // namespace

void CLineList::AddLine(std::string text, int tag) { lines_.push_back({std::move(text), tag}); }

void CLineList::BlankLine(size_t index) {
  if (index < lines_.size()) lines_[index].text.assign(1, ' ');
}

void CLineList::SetLine(size_t index, std::string text, int tag) {
  if (index < lines_.size()) lines_[index] = {std::move(text), tag};
}

void CLineList::InsertLineAfter(size_t index, std::string text, int tag) {
  // Compared with the last index, not index + 1 with the count: the largest index (a negative one
  // passed on) must append too, not wrap round to the front.
  if (lines_.empty() || index >= lines_.size() - 1) {
    AddLine(std::move(text), tag);
  } else {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index + 1), LineEntry{std::move(text), tag});
  }
}

LineEntry* CLineList::GetLine(size_t index) {
  if (lines_.empty()) return nullptr;
  return &lines_[index < lines_.size() ? index : lines_.size() - 1];
}

const LineEntry* CLineList::GetLine(size_t index) const { return const_cast<CLineList*>(this)->GetLine(index); }

void CLineList::SplitLines(const std::string& text) {
  lines_.clear();
  AddRuns(lines_, text, [](char c) { return c == '\r' || c == '\n'; });
}

void CLineList::SplitBy(const std::string& text, char delimiter) {
  lines_.clear();
  AddRuns(lines_, text, [delimiter](char c) { return c == delimiter; });
}

void CLineList::SplitKeepEmpty(const std::string& text, char delimiter) {
  for (std::string& piece : SplitStringA(text, std::string(1, delimiter))) AddLine(std::move(piece), 0);
  // SplitStringA adds no empty last piece; here the rest after the last delimiter always counts.
  if (text.empty() || text.back() == delimiter) AddLine(std::string(), 0);
}

bool CLineList::LoadFile(const std::wstring& path) {
  lines_.clear();
  CMitFile file;
  if (!file.Open(path.c_str(), OPEN_EXISTING, GENERIC_READ)) return false;
  while (!file.IsEnd()) {
    const int64_t before = file.Tell();
    std::string line = file.ReadLine();
    // Only the line end after the last line gives an empty result: it is no line of the file.
    if (!line.empty()) AddLine(std::move(line), 0);
    // A file cut short meanwhile leaves the position past its end, where nothing more comes: that
    // is its end too, as is a read that fails.
    if (file.Tell() == before) break;
  }
  return true;
}

// The whole file as a NUL-terminated text; false when it cannot be opened or read whole.
bool CLineList::ReadWholeFile(const std::wstring& path, std::unique_ptr<char[]>& text) {
  CMitFile file;
  if (!file.Open(path.c_str(), OPEN_EXISTING, GENERIC_READ)) return false;
  const int64_t size = file.GetSize();
  if (size < 0 || size >= INT_MAX) return false;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<size_t>(size) + 1]);
  if (!buffer) return false;
  DWORD got = 0;
  if (file.Read(buffer.get(), static_cast<DWORD>(size), &got) != 0 || got != static_cast<DWORD>(size)) return false;
  buffer[static_cast<size_t>(size)] = '\0';
  text = std::move(buffer);
  return true;
}

bool CLineList::LoadEnciphered(const std::wstring& path) {
  std::unique_ptr<char[]> text;
  if (!ReadWholeFile(path, text)) return false;
  SplitLines(Rc4DecryptFromBase64(text.get()));
  return true;
}

bool CLineList::LoadEncipheredWith(const std::wstring& path, const std::string& passphrase) {
  std::unique_ptr<char[]> text;
  if (!ReadWholeFile(path, text)) return false;
  SplitLines(Rc4DecryptFromBase64With(text.get(), passphrase.c_str()));
  return true;
}

std::string CLineList::Join() const {
  std::string text;
  for (const LineEntry& line : lines_) {
    text += line.text;
    text += "\r\n";
  }
  return text;
}

bool CLineList::SaveFile(const std::wstring& path) const {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES && !IsFileWritable(path.c_str())) {
    ResetFileAttributes(path.c_str());
  }
  CMitFile file;
  try {
    if (!file.Open(path.c_str(), CREATE_ALWAYS, GENERIC_WRITE)) return false;
  } catch (const std::runtime_error&) {
    return false;  // the folder part is too long
  }
  bool complete = true;
  for (const LineEntry& line : lines_) {
    const std::string text = line.text + "\r\n";
    complete = file.Write(text.data(), static_cast<DWORD>(text.size())) && complete;
  }
  return complete;
}
