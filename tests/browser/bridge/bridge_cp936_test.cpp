// The bridge under the Chinese code page 936, where the second byte of characters such as U+6DFA
// and U+4E57 is a backslash: queries, parameters and answers are read as UTF-8 all the same.
#include <gtest/gtest.h>

#include "bridge_test_host.h"
#include "test_bridge.h"

namespace {

// Its BrowserWindowInit notes its parameter and answers code 3 with a text of those characters.
class EchoBridge : public TestBridge {
 public:
  std::vector<std::wstring> params;
  std::wstring OnBrowserWindowInit(const std::wstring& paramText) override {
    params.push_back(paramText);
    return MakeAnswer(3, L"{\"t\":\"\x6DFA\x4E57\"}");
  }
};

TEST(BridgeUnderCodePage936, ReadsQueriesAndAnswersAsUtf8) {
  ASSERT_EQ(GetACP(), 936u);
  EchoBridge bridge;
  std::wstring answer;
  EXPECT_EQ(bridge.Dispatch(L"{\"param_list\":{\"t\":\"\x6DFA\"},\"func_name\":\"BrowserWindowInit\"}", true, answer), 3);
  EXPECT_EQ(answer, L"{\"code\":3,\"message\":{\"t\":\"\x6DFA\x4E57\"}}");
  EXPECT_EQ(bridge.params, std::vector<std::wstring>{L"{\"t\":\"\\u6dfa\"}"});

  BridgeTestHost host;
  EXPECT_EQ(bridge.RunCommand(L"{\"func_name\":\"UserLogin\",\"param_list\":{\"bind_code\":\"\x6DFA\x4E57\"}}"),
            kDoneAnswer);
  ASSERT_EQ(host.notices.size(), 1u);
  EXPECT_EQ(std::wstring(host.notices[0].login.bind_code), L"\x6DFA\x4E57");
}

}  // namespace
