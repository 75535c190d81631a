/*
 * Tries the units from TB down and shifts instead of dividing: 1536 first reaches KB, giving "1
 * KB".
 */
#include "deploy/byte_size.h"

#include <fmt/xchar.h>

std::wstring FormatByteSize(std::int64_t bytes) {
  struct Unit {
    int shift;
    const wchar_t* name;
  };
  for (const Unit& u : {Unit{40, L"TB"}, Unit{30, L"GB"}, Unit{20, L"MB"}, Unit{10, L"KB"}}) {
    if (bytes >= (std::int64_t{1} << u.shift)) return fmt::format(L"{} {}", bytes >> u.shift, u.name);
  }
  return fmt::format(L"{} B", bytes);
}
