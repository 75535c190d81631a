/*
 * Copies values out of the host's shared store as raw bytes, then turns them into text or
 * fixed-size numbers. Every reader goes through ReadShared, whose empty result covers a missing
 * host, a failed call and an empty value alike.
 */
#include "browser/dialogs/shared_user.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "framework/framework_host.h"

namespace {

// The value's bytes; empty when there is no host or no such key.
std::vector<unsigned char> ReadShared(const wchar_t* key) {
  IZentariFramework* host = GetFramework();
  DWORD size = 0;
  // The first call passes no buffer and only learns the size; the second fills the buffer.
  if (!host || FAILED(host->GetSharedData(key, nullptr, &size)) || size == 0) return {};
  std::vector<unsigned char> bytes(size);
  if (FAILED(host->GetSharedData(key, bytes.data(), &size))) return {};
  bytes.resize(size);
  return bytes;
}

template <class T>
T ReadExact(const wchar_t* key) {
  const std::vector<unsigned char> bytes = ReadShared(key);
  T value = 0;
  // A 4-byte value read as 8 bytes stays 0 instead of being partly filled.
  if (bytes.size() == sizeof value) std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

}  // namespace

std::wstring ReadSharedText(const wchar_t* key) {
  const std::vector<unsigned char> bytes = ReadShared(key);
  // The division drops an odd last byte: 7 bytes give 3 characters.
  std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
  if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
  const size_t nul = text.find(L'\0');
  if (nul != std::wstring::npos) text.resize(nul);
  return text;
}

int32_t ReadSharedInt32(const wchar_t* key) { return ReadExact<int32_t>(key); }
int64_t ReadSharedInt64(const wchar_t* key) { return ReadExact<int64_t>(key); }
uint32_t ReadSharedUInt32(const wchar_t* key) { return ReadExact<uint32_t>(key); }
uint64_t ReadSharedUInt64(const wchar_t* key) { return ReadExact<uint64_t>(key); }
