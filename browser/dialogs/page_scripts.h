// The scripts the browser dialogs put into pages of the maker's activity hosts: the logged-in
// user's token and record in the page's session storage. Each script checks, in the page, that it
// runs in a document of the origin it was made for before it writes anything.
#pragma once

#include <string>

// True when the URL's host (after "://", up to "/", ":", "?", "#" or the end) is, as a whole,
// "act" or "act-" and one or more word characters, then "." and the activity domain (a build
// setting; compared literally).
bool IsActivityHost(const std::string& url);
// True when the frame's page may get the user's token: the main frame of an https page of an
// activity host.
bool MayGetUserToken(bool mainFrame, const std::wstring& url, const std::wstring& origin);

// "sessionStorage.setItem('token', '<token>');" with the shared "UserToken".
std::wstring MakeTokenScript();
// "sessionStorage.setItem('user', '<record>');" with the record
// {"login_id":"<UserName>","user_id":<UserId>,"user_type":<UserAccountType>}.
std::wstring MakeUserScript();
// The script run only in a document of `origin`.
std::wstring ForOriginOnly(const std::wstring& origin, const std::wstring& script);

// Text as the contents of a single-quoted script string, and as the contents of a JSON string.
std::wstring ScriptStringContents(const std::wstring& text);
std::wstring JsonStringContents(const std::wstring& text);
