// CopyToClipboard on the real clipboard: the text read back as Unicode text, what the clipboard held
// before replaced; a refused parameter or a clipboard that another window holds open leaves the
// user's clipboard as it was, with no message.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "bridge_test_host.h"
#include "test_bridge.h"

namespace {

const UINT kPrivateFormat = RegisterClipboardFormatW(L"Tallisko.BridgeTest");

// The clipboard's Unicode text; "(none)" when it has none or cannot be opened.
std::wstring ClipboardText() {
  if (!OpenClipboard(nullptr)) return L"(none)";
  std::wstring text = L"(none)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text.assign(chars, wcsnlen(chars, GlobalSize(data) / sizeof(wchar_t)));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// What the user had: a text and a format of another program.
void PutUsersClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const wchar_t text[] = L"user's text";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  memcpy(GlobalLock(block), text, sizeof text);
  GlobalUnlock(block);
  EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 4);
  EXPECT_NE(SetClipboardData(kPrivateFormat, other), nullptr);
  CloseClipboard();
}

bool UsersClipboardIsThere() { return ClipboardText() == L"user's text" && IsClipboardFormatAvailable(kPrivateFormat); }

TEST(BridgeClipboard, PutsTheTextAsUnicodeInPlaceOfWhatWasThere) {
  struct Case {
    std::wstring data;  // as JSON text
    std::wstring text;
  };
  const Case cases[] = {
      {L"\"plain text\"", L"plain text"},
      {L"\"\x4E2D\x6587 \x6DFA\x4E57 \\\\ \\\"q\\\"\"", L"\x4E2D\x6587 \x6DFA\x4E57 \\ \"q\""},
      {L"\"\\ud83d\\ude00 smile\"", L"\xD83D\xDE00 smile"},
      {L"\"line\\r\\nnext\"", L"line\r\nnext"},
      {L"\"\"", L""},
  };
  for (const Case& c : cases) {
    BridgeTestHost host;
    TestBridge bridge;
    PutUsersClipboard();
    EXPECT_EQ(bridge.RunCommand(L"{\"func_name\":\"CopyToClipboard\",\"param_list\":{\"data\":" + c.data + L"}}"),
              kDoneAnswer);
    EXPECT_EQ(ClipboardText(), c.text) << c.data;
    EXPECT_FALSE(IsClipboardFormatAvailable(kPrivateFormat)) << "the clipboard was emptied first";
    EXPECT_TRUE(host.boxes.empty());
  }
}

TEST(BridgeClipboard, ARefusedParameterLeavesTheClipboardAlone) {
  BridgeTestHost host;
  TestBridge bridge;
  for (const std::wstring param : {L"{}", L"{\"data\":5}", L"{\"data\":[\"x\"]}", L"{\"data\":null}",
                                   L"[{\"data\":\"x\"}]", L"not JSON", L""}) {
    PutUsersClipboard();
    EXPECT_EQ(bridge.OnCopyToClipboard(param), kFailedAnswer) << param;
    EXPECT_TRUE(UsersClipboardIsThere()) << param;
  }
  EXPECT_TRUE(host.boxes.empty());
}

TEST(BridgeClipboard, AClipboardHeldOpenElsewhereIsLeftAsItWasWithoutAMessage) {
  BridgeTestHost host;
  TestBridge bridge;
  PutUsersClipboard();
  // Another thread's window holds the clipboard open until told.
  std::promise<bool> opened;
  std::promise<void> release;
  std::thread holder([&] {
    HWND window = CreateWindowExW(0, L"STATIC", L"holder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    const bool open = OpenClipboard(window);
    opened.set_value(open);
    release.get_future().wait();
    if (open) CloseClipboard();
    DestroyWindow(window);
  });
  const bool held = opened.get_future().get();
  if (held) {
    EXPECT_EQ(bridge.OnCopyToClipboard(L"{\"data\":\"page text\"}"), kFailedAnswer);
  }
  release.set_value();
  holder.join();
  ASSERT_TRUE(held);
  EXPECT_TRUE(UsersClipboardIsThere());
  EXPECT_TRUE(host.boxes.empty());
}

}  // namespace
