// What the game-hall handlers say and pass on: the replies to pages, the page callbacks, the
// arguments of the hall, the launcher and the installers, and the fixed message texts.
//
// Replies are JSON objects and callbacks call the page's status function with an object literal;
// texts from the page go in escaped (a JSON string in a reply, a single-quoted script string in a
// callback). An app's key goes into "id" as a bare number when it is a plain decimal number, as a
// string otherwise, so a reply is always JSON. The arguments take only checked keys and channels
// (IsAppKey), which need no quoting.
#pragma once

#include <cstdint>
#include <string>

namespace qqgame {

// The channel number the hall and its installer are started with.
inline constexpr wchar_t kHallChannel[] = L"1080001457";

inline constexpr wchar_t kOk[] = L"ok";
inline constexpr wchar_t kCancelled[] = L"已取消下载";
// The hall's messages (replies) and data (callbacks).
inline constexpr wchar_t kHallNotInstalled[] = L"未安装QQ游戏大厅";
inline constexpr wchar_t kHallNoNetworkService[] = L"QQ游戏大厅下载失败，无法获取网络服务";
inline constexpr wchar_t kHallNotFound[] = L"未检测到电脑有QQ游戏，请下载安装后重试";
inline constexpr wchar_t kHallDownloadFailed[] = L"QQ游戏大厅下载失败";
inline constexpr wchar_t kHallInstalled[] = L"QQ游戏大厅安装成功";
inline constexpr wchar_t kHallNotInstalledByInstaller[] = L"QQ游戏大厅安装失败";
// An app's: each follows or surrounds the app's name.
inline constexpr wchar_t kAppNotInstalled[] = L"未安装";                            // + name
inline constexpr wchar_t kAppNoNetworkService[] = L"下载失败，无法获取网络服务";  // name +
inline constexpr wchar_t kAppNotFoundBefore[] = L"未检测到电脑有";                  // + name +
inline constexpr wchar_t kAppNotFoundAfter[] = L"，请下载安装后重试 ";
inline constexpr wchar_t kAppDownloadFailed[] = L"下载失败";  // name +
inline constexpr wchar_t kAppInstalled[] = L"安装成功";       // name +
inline constexpr wchar_t kAppNotInstalledByInstaller[] = L"安装失败";  // name +

// The user id as it enters every text: the decimal number.
std::wstring UserIdText(uint64_t user);

// True for an app's key or channel that may enter command lines, a configuration section and a
// page script: 1 to 64 characters of A-Z, a-z, 0-9, "_" and "-".
bool IsAppKey(const std::wstring& text);

// {"code":<code>,"message":"<message>"}
std::wstring HallReply(int code, const std::wstring& message);
// window.ZTStore.getDownloadStatus({code:<code>,data:'<data>'})
std::wstring HallCallback(int code, const std::wstring& data);
// "/START /CID MAIN_ID:1080001457 SUB_ID:<user>"
std::wstring HallStartArguments(uint64_t user);
// "MainStartCID:1080001457 SubStartCID:<user>"
std::wstring HallInstallerArguments(uint64_t user);

// {"id":<key>,"code":<code>,"message":"<message>"}
std::wstring AppReply(const std::wstring& key, int code, const std::wstring& message);
// window.ZTStore.getAppsDownloadStatus({id:<key>,code:<code>,data:'<data>'})
std::wstring AppCallback(const std::wstring& key, int code, const std::wstring& data);
// "AppID=<key> ChannelID=<channel> MainStartCID=<channel> SubStartCID=<user>"
std::wstring AppLauncherArguments(const std::wstring& key, const std::wstring& channel, uint64_t user);
// "/MainStartCID=<channel> /SubStartCID=<user>"
std::wstring AppInstallerArguments(const std::wstring& channel, uint64_t user);

}  // namespace qqgame
