/*
 * Answers service calls from fields the test sets and logs the URL calls as text. Find gives out
 * pointers to the members of TestServices, so they live as long as that object. Texts from
 * TranslateUrl are allocated here and come back through FreeText, and the two counters let a test
 * compare them.
 */
#include "bridge_test_services.h"

#include <cwchar>

void TestUrlManager::OpenExternal(const wchar_t* url) { calls.push_back(L"OpenExternal " + std::wstring(url)); }

bool TestUrlManager::TranslateUrl(const wchar_t* url, wchar_t** translated) {
  calls.push_back(L"TranslateUrl " + std::wstring(url));
  // With no translation set, the caller's pointer is left untouched, even when the answer is true.
  if (translation) {
    *translated = new wchar_t[translation->size() + 1];
    wcscpy(*translated, translation->c_str());
    ++textsHandedOut;
  }
  return translateAnswer;
}

void TestUrlManager::FreeText(wchar_t* text) {
  delete[] text;
  ++textsFreed;
}

int TestUrlManager::HandleUrl(const wchar_t* url) {
  calls.push_back(L"HandleUrl " + std::wstring(url));
  return handleAnswer;
}

int TestUrlManager::GetUrlParams(int kind, wchar_t* buffer, int capacity) {
  const auto found = params.find(kind);
  const std::wstring text = found == params.end() ? std::wstring() : found->second;
  const int length = static_cast<int>(text.size());
  // A null buffer asks for the length without terminator. With a 5-character text and an offset of
  // 2 this reports 7, while the second call still writes 5.
  if (!buffer) return length + lengthOffset;
  // Writes what it has, as far as the buffer goes; no terminator when it fills the buffer.
  const int n = length < capacity ? length : capacity;
  wmemcpy(buffer, text.c_str(), static_cast<size_t>(n));
  if (n < capacity) buffer[n] = L'\0';
  return n;
}

bool TestGameManager::GetClientVersion(wchar_t* buffer, int capacity) {
  if (!version) return false;
  if (fillWholeBuffer) {
    // Repeats the version to the last character: "1.2" in a buffer of 5 becomes "1.21.". The
    // version must not be empty, as its size is the divisor.
    for (int i = 0; i < capacity; ++i) buffer[i] = (*version)[static_cast<size_t>(i) % version->size()];
    return true;
  }
  wcsncpy(buffer, version->c_str(), static_cast<size_t>(capacity));
  return true;
}

void* TestServices::Find(const wchar_t* name) {
  const std::wstring n = name ? name : L"";
  // Cast to the interface before it becomes void*, because the caller casts back to that interface
  // type.
  if (offerUrls && n == IZentariUrlManager::kName) return static_cast<IZentariUrlManager*>(&urls);
  if (offerGames && n == IZentariGameManager::kName) return static_cast<IZentariGameManager*>(&games);
  if (offerAuthority && n == IZentariAuthorityManager::kName) return static_cast<IZentariAuthorityManager*>(&authority);
  return nullptr;
}
