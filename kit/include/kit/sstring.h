// The kit's strings: SStringW (UTF-16) and SStringA (narrow), value types with printf-style Format.
#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace SOUI {

// Wraps one std::basic_string and takes int lengths and positions, so casts, limits and null
// checks sit at this boundary. Null pointers given to the constructors, assignment, appending and
// comparison count as empty text. Left, Right and Mid return new strings and leave this one
// unchanged.
template <typename CharT>
class SStringT {
 public:
  using string_type = std::basic_string<CharT>;

  SStringT() = default;
  SStringT(const CharT* s) : s_(s ? s : string_type()) {}  // NOLINT: implicit like the kit's
  // Copies exactly `len` units, embedded zeros included, so `s` needs no terminator but must have
  // that many readable units; a negative `len` gives an empty string.
  SStringT(const CharT* s, int len) : s_(s ? string_type(s, static_cast<size_t>(len < 0 ? 0 : len)) : string_type()) {}
  SStringT(const string_type& s) : s_(s) {}  // NOLINT
  SStringT(string_type&& s) : s_(std::move(s)) {}  // NOLINT
  SStringT(std::basic_string_view<CharT> s) : s_(s) {}  // NOLINT
  // The character comes first, then the count, the reverse of std::basic_string: (L'-', 3) gives
  // "---".
  SStringT(CharT c, int count) : s_(static_cast<size_t>(count < 0 ? 0 : count), c) {}

  // printf-style formatting (the C runtime's rules, so "%I64u" works). Returns the new length.
  int Format(const CharT* fmt, ...);
  int FormatV(const CharT* fmt, va_list args);
  // An ellipsis applies no conversion operator, so pass a kit string as c_str(), not as the
  // object.
  void AppendFormat(const CharT* fmt, ...);

  // Counts code units: in UTF-16, a character stored as a surrogate pair counts as 2.
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  const CharT* c_str() const { return s_.c_str(); }
  // The pointer belongs to this object and is good only until the string changes or dies; don't
  // keep one taken from a temporary.
  operator const CharT*() const { return s_.c_str(); }  // NOLINT
  const string_type& str() const { return s_; }
  string_type& str() { return s_; }

  // No range check: `i` may run from 0 to GetLength(), where the last position reads the
  // terminator.
  CharT GetAt(int i) const { return s_[static_cast<size_t>(i)]; }
  CharT operator[](int i) const { return s_[static_cast<size_t>(i)]; }

  // The right side becomes a separate string before s_ changes, so `s` may point into this
  // string's own text.
  SStringT& operator=(const CharT* s) { s_ = s ? s : string_type(); return *this; }
  SStringT& operator+=(const SStringT& o) { s_ += o.s_; return *this; }
  SStringT& operator+=(const CharT* s) { if (s) s_ += s; return *this; }
  SStringT& operator+=(CharT c) { s_ += c; return *this; }
  void Append(const CharT* s) { if (s) s_ += s; }
  void Append(const CharT* s, int len) { if (s && len > 0) s_.append(s, static_cast<size_t>(len)); }

  // Position of `what` at or after `start`, or -1.
  int Find(CharT what, int start = 0) const { return Pos(s_.find(what, static_cast<size_t>(start))); }
  // `what` must not be null. A negative `start` turns into a huge size_t, so the search finds
  // nothing and returns -1.
  int Find(const CharT* what, int start = 0) const { return Pos(s_.find(what, static_cast<size_t>(start))); }
  int ReverseFind(CharT what) const { return Pos(s_.rfind(what)); }
  SStringT Left(int n) const { return SStringT(s_.substr(0, Clamp(n))); }
  // For "hello", Right(2) starts at 5 - 2 = 3 and gives "lo"; Right(9) is limited to 5 and gives
  // the whole text.
  SStringT Right(int n) const { size_t c = Clamp(n); return SStringT(s_.substr(s_.size() - c)); }
  SStringT Mid(int first) const { return SStringT(first >= GetLength() ? string_type() : s_.substr(Clamp(first))); }
  // A negative `first` starts at 0 without shortening `n`: Mid(-2, 3) of "hello" gives "hel". An
  // `n` past the end stops at the end.
  SStringT Mid(int first, int n) const {
    return SStringT(first >= GetLength() ? string_type() : s_.substr(Clamp(first), static_cast<size_t>(n < 0 ? 0 : n)));
  }
  // Replaces every occurrence of `from`, left to right, without looking again at inserted text.
  int Replace(const CharT* from, const CharT* to);
  int Replace(CharT from, CharT to);
  int Remove(CharT c);
  SStringT& MakeLower();
  SStringT& MakeUpper();
  SStringT& Trim();
  SStringT& TrimLeft();
  SStringT& TrimRight();
  int Compare(const CharT* o) const { return s_.compare(o ? o : string_type()); }
  int CompareNoCase(const CharT* o) const;

  friend bool operator==(const SStringT& a, const SStringT& b) { return a.s_ == b.s_; }
  friend bool operator==(const SStringT& a, const CharT* b) { return a.s_ == (b ? b : string_type()); }
  friend bool operator!=(const SStringT& a, const SStringT& b) { return !(a == b); }
  friend bool operator!=(const SStringT& a, const CharT* b) { return !(a == b); }
  // Case-sensitive order by code unit, which std::map uses for its SStringW keys.
  friend bool operator<(const SStringT& a, const SStringT& b) { return a.s_ < b.s_; }
  // Orders by content (without it, C++20 comparisons of pairs would compare the text pointers).
  friend std::strong_ordering operator<=>(const SStringT& a, const SStringT& b) { return a.s_ <=> b.s_; }
  friend SStringT operator+(const SStringT& a, const SStringT& b) { return SStringT(a.s_ + b.s_); }
  friend SStringT operator+(const SStringT& a, const CharT* b) { SStringT r(a); r += b; return r; }
  friend SStringT operator+(const CharT* a, const SStringT& b) { SStringT r(a); r += b; return r; }

 private:
  static int Pos(size_t p) { return p == string_type::npos ? -1 : static_cast<int>(p); }
  size_t Clamp(int n) const {
    // Must come before the cast: -1 as size_t would exceed the size, and Left(-1) would return the
    // whole text instead of none.
    if (n < 0) return 0;
    return static_cast<size_t>(n) > s_.size() ? s_.size() : static_cast<size_t>(n);
  }
  string_type s_;
};

using SStringW = SStringT<wchar_t>;
using SStringA = SStringT<char>;

// The kit's growable array (items, count, capacity).
template <typename T>
class SArray {
 public:
  int GetCount() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }
  // Returns the new item's index, 0 for the first. Growth may move the items, so references from
  // GetAt don't survive an Add.
  int Add(const T& item) { items_.push_back(item); return GetCount() - 1; }
  void RemoveAll() { items_.clear(); }
  // `i` must be an existing index; later items move down by one, so a loop that removes items
  // should run backwards or stay on the same index.
  void RemoveAt(int i) { items_.erase(items_.begin() + i); }
  T& GetAt(int i) { return items_[static_cast<size_t>(i)]; }
  const T& GetAt(int i) const { return items_[static_cast<size_t>(i)]; }
  T& operator[](int i) { return items_[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

using SStringAList = SArray<SStringA>;
using SStringWList = SArray<SStringW>;

// Conversions through a code page (0 = the ANSI code page, 65001 = UTF-8).
SStringW S_CA2W(const SStringA& s, unsigned int codePage = 0);
SStringA S_CW2A(const SStringW& s, unsigned int codePage = 0);

// Keeps including files from instantiating the class implicitly. Members without a body here, such
// as Format and Replace, link against the explicit instantiations for these two character types.
extern template class SStringT<wchar_t>;
extern template class SStringT<char>;

}  // namespace SOUI
