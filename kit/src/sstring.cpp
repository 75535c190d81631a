/*
 * Implements a string template over a standard string, for narrow and wide characters, plus
 * conversion between the two through a code page. Small overloads hide the differences between the
 * char and wchar_t runtime functions, so each template method is written once. Formatting goes
 * through FormatV, which measures before it writes, and the editing methods work in place on s_.
 * The explicit instantiations at the end produce the code that other source files link against.
 */
#include "kit/sstring.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <cctype>

namespace SOUI {
namespace {

int VFormat(char* buf, size_t n, const char* fmt, va_list a) { return _vsnprintf(buf, n, fmt, a); }
int VFormat(wchar_t* buf, size_t n, const wchar_t* fmt, va_list a) { return _vsnwprintf(buf, n, fmt, a); }
int VCount(const char* fmt, va_list a) { return _vscprintf(fmt, a); }
int VCount(const wchar_t* fmt, va_list a) { return _vscwprintf(fmt, a); }
// The cast to unsigned char is required: std::tolower has undefined behaviour for negative values,
// which non-ASCII characters have where char is signed.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
wchar_t Upper(wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); }
template <typename C>
bool Space(C c) { return c == C(' ') || c == C('\t') || c == C('\r') || c == C('\n') || c == C('\v') || c == C('\f'); }

}  // namespace

template <typename CharT>
int SStringT<CharT>::FormatV(const CharT* fmt, va_list args) {
  s_.clear();
  if (!fmt) return 0;
  va_list count;
  // Counting consumes an argument list, so it runs on a copy and leaves args fresh for the real
  // formatting pass.
  va_copy(count, args);
  int n = VCount(fmt, count);
  va_end(count);
  if (n <= 0) return 0;
  // One extra character leaves room for the terminator; the resize after formatting drops it. For
  // "%d" with 42, n is 2, the buffer holds 3 and the final length is 2.
  s_.resize(static_cast<size_t>(n) + 1);
  int written = VFormat(s_.data(), s_.size(), fmt, args);
  s_.resize(written < 0 ? 0 : static_cast<size_t>(written));
  return GetLength();
}

template <typename CharT>
int SStringT<CharT>::Format(const CharT* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  int n = FormatV(fmt, a);
  va_end(a);
  return n;
}

template <typename CharT>
void SStringT<CharT>::AppendFormat(const CharT* fmt, ...) {
  // FormatV clears its target, so the new text is built in a separate string and then appended.
  SStringT more;
  va_list a;
  va_start(a, fmt);
  more.FormatV(fmt, a);
  va_end(a);
  s_ += more.s_;
}

template <typename CharT>
int SStringT<CharT>::Replace(const CharT* from, const CharT* to) {
  if (!from || !*from) return 0;
  // Copies are taken because the arguments may point into s_ itself.
  const string_type f(from), t(to ? to : string_type());
  string_type out;
  int count = 0;
  size_t pos = 0;
  for (size_t hit; (hit = s_.find(f, pos)) != string_type::npos; pos = hit + f.size(), ++count) {
    out.append(s_, pos, hit - pos);
    out += t;
  }
  if (count == 0) return 0;
  out.append(s_, pos, string_type::npos);
  s_.swap(out);
  return count;
}

template <typename CharT>
int SStringT<CharT>::Replace(CharT from, CharT to) {
  int count = 0;
  for (auto& c : s_) {
    if (c == from) { c = to; ++count; }
  }
  return count;
}

template <typename CharT>
int SStringT<CharT>::Remove(CharT c) {
  size_t before = s_.size();
  std::erase(s_, c);
  return static_cast<int>(before - s_.size());
}

template <typename CharT>
SStringT<CharT>& SStringT<CharT>::MakeLower() {
  for (auto& c : s_) c = Lower(c);
  return *this;
}

template <typename CharT>
SStringT<CharT>& SStringT<CharT>::MakeUpper() {
  for (auto& c : s_) c = Upper(c);
  return *this;
}

template <typename CharT>
SStringT<CharT>& SStringT<CharT>::TrimLeft() {
  size_t i = 0;
  while (i < s_.size() && Space(s_[i])) ++i;
  s_.erase(0, i);
  return *this;
}

template <typename CharT>
SStringT<CharT>& SStringT<CharT>::TrimRight() {
  while (!s_.empty() && Space(s_.back())) s_.pop_back();
  return *this;
}

template <typename CharT>
SStringT<CharT>& SStringT<CharT>::Trim() {
  // Trimming the right end first leaves fewer characters to shift when the left end is erased.
  return TrimRight().TrimLeft();
}

template <typename CharT>
int SStringT<CharT>::CompareNoCase(const CharT* o) const {
  // Lowercases copies of both sides, leaving the string itself unchanged; null compares like an
  // empty string.
  string_type a(s_), b(o ? o : string_type());
  for (auto& c : a) c = Lower(c);
  for (auto& c : b) c = Lower(c);
  return a.compare(b);
}

SStringW S_CA2W(const SStringA& s, unsigned int codePage) {
  if (s.IsEmpty()) return SStringW();
  // The first call measures and the second fills. The length is passed explicitly, so no
  // terminator is counted; a failed measurement yields an empty string.
  int n = MultiByteToWideChar(codePage, 0, s.c_str(), s.GetLength(), nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, s.c_str(), s.GetLength(), w.data(), n);
  return SStringW(std::move(w));
}

SStringA S_CW2A(const SStringW& s, unsigned int codePage) {
  if (s.IsEmpty()) return SStringA();
  int n = WideCharToMultiByte(codePage, 0, s.c_str(), s.GetLength(), nullptr, 0, nullptr, nullptr);
  std::string a(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(codePage, 0, s.c_str(), s.GetLength(), a.data(), n, nullptr, nullptr);
  return SStringA(std::move(a));
}

template class SStringT<wchar_t>;
template class SStringT<char>;

}  // namespace SOUI
