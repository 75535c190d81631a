// Small services of the host for the bridge's tests: each records what it was asked and answers
// what the test set.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/zentari_services.h"

struct TestUrlManager : IZentariUrlManager {
  std::vector<std::wstring> calls;  // "OpenExternal <url>", "HandleUrl <url>", "TranslateUrl <url>"
  int handleAnswer = 0;
  bool translateAnswer = true;
  std::optional<std::wstring> translation;  // the text TranslateUrl hands out; none: no text
  int textsHandedOut = 0;
  int textsFreed = 0;
  std::map<int, std::wstring> params;  // GetUrlParams's texts by kind
  int lengthOffset = 0;                // added to the length the first call reports

  void OpenExternal(const wchar_t* url) override;
  bool TranslateUrl(const wchar_t* url, wchar_t** translated) override;
  void FreeText(wchar_t* text) override;
  int HandleUrl(const wchar_t* url) override;
  int GetUrlParams(int kind, wchar_t* buffer, int capacity) override;
};

struct TestGameManager : IZentariGameManager {
  std::optional<std::wstring> version;  // none: GetClientVersion answers false
  bool fillWholeBuffer = false;         // writes every character of the buffer, with no terminator
  bool GetClientVersion(wchar_t* buffer, int capacity) override;
};

struct TestAuthorityManager : IZentariAuthorityManager {
  int answer = 0;
  std::vector<int> asked;
  int CheckAuthority(int what) override {
    asked.push_back(what);
    return answer;
  }
};

// The services a host hands out, by interface name; only those offered are found.
struct TestServices {
  TestUrlManager urls;
  TestGameManager games;
  TestAuthorityManager authority;
  bool offerUrls = true, offerGames = true, offerAuthority = true;
  void* Find(const wchar_t* name);
};
