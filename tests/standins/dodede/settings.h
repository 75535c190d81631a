// The stand-in's settings: "DODede.ini" beside the DLL, read anew at every call, so that a test
// can change a value between two calls. Sections: [UrlManager], [GameManager], [AuthorityManager];
// the general configuration answers any section of the file.
#pragma once

#include <optional>
#include <string>

namespace standin {

// Full path of the settings file beside the module.
std::wstring SettingsPath();
// The value of key in section; none when the file, the section or the key is missing (a key
// written with an empty value has the empty value).
std::optional<std::wstring> Setting(const wchar_t* section, const wchar_t* key);
// The value read as a decimal integer; fallback when it is missing or not a number.
int SettingInt(const wchar_t* section, const wchar_t* key, int fallback);
// A heap copy of the text for a caller that hands it back through the service (delete[]).
wchar_t* CopyText(const std::wstring& text);

}  // namespace standin
