// Where the game hall and its launcher are: the current user's registry values under
// "SOFTWARE\Tencent\QQGame\SYS" that the hall's own setup writes.
#pragma once

#include <string>

namespace qqgame {

inline constexpr wchar_t kRegistryKey[] = L"SOFTWARE\\Tencent\\QQGame\\SYS";

// A path value of the current user's key: REG_SZ, or REG_EXPAND_SZ with its environment variables
// expanded. The stored text is read within its byte count (an odd last byte is dropped, an
// unterminated text ends with its bytes) up to its first NUL. Empty when the key or value is
// missing, of another type, or the path is longer than 259 characters.
std::wstring ReadUserPathValue(const wchar_t* subKey, const wchar_t* valueName);

// "HallDirectory" followed directly by "QQGame.exe" (the stored folder ends in a backslash), when
// the value names a folder and that file is there and the whole path has at most 259 characters;
// otherwise empty.
std::wstring FindHallExe();
// "QQGameLauncher" when it names an existing file; otherwise empty.
std::wstring FindLauncher();

// Opens the program through the shell (verb "open", shown normally, no working folder) with the
// arguments; true when the shell started it.
bool StartProgram(const std::wstring& path, const std::wstring& arguments);

}  // namespace qqgame
