// The script bridge's queries and answers: what Dispatch returns on and off the UI thread, what a
// handler receives, how the answer's code is read, hooks, and the JSON reading behind them.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "browser/bridge/bridge_json.h"
#include "browser/bridge/script_handler.h"

namespace {

// Drives the bridge through its two entry points and compares the answers as exact texts: Dispatch
// takes a thread flag and an answer to fill, RunCommand returns its answer. With no hook in the
// way, an object query off the UI thread gives 2 and leaves the answer alone; on the UI thread it
// runs a handler, and the code is then read back out of the handler's text. One subclass records
// parameters and plays a scripted answer, another records which handler ran. The last test goes
// below both, to the JSON reading that decides whether a query counts at all.
const std::wstring kFailed = L"{\"code\":1,\"message\":{}}";
const std::wstring kDone = L"{\"code\":0,\"message\":{}}";

// `levels` nested arrays.
std::wstring Arrays(int levels) { return std::wstring(levels, L'[') + std::wstring(levels, L']'); }

// A bridge whose BrowserWindowInit records its parameter and answers what the test set.
class ScriptedBridge : public CBrowserScriptHandler {
 public:
  using CBrowserScriptHandler::AddHook;
  // One entry for each run of the handler, in order, so its size tells whether and how often a
  // query got that far.
  std::vector<std::wstring> initParams;
  std::wstring initAnswer;  // empty: the base's answer
  bool initThrows = false;

 protected:
  // The parameter is noted before the throw, so a run that fails is still counted.
  std::wstring OnBrowserWindowInit(const std::wstring& paramText) override {
    initParams.push_back(paramText);
    if (initThrows) throw std::runtime_error("handler failed");
    return initAnswer.empty() ? CBrowserScriptHandler::OnBrowserWindowInit(paramText) : initAnswer;
  }
};

// The payload goes in as the text it is, not parsed and written anew: the space in [1, "a"] and
// the line break after null both survive. Whether the whole is valid JSON thus rests with the
// caller.
TEST(BridgeAnswer, IsTheCodeAndThePayloadJoinedWithoutSpaces) {
  EXPECT_EQ(CBrowserScriptHandler::MakeAnswer(0, L"{}"), kDone);
  EXPECT_EQ(CBrowserScriptHandler::MakeAnswer(1, L""), kFailed) << "an empty payload is {}";
  EXPECT_EQ(CBrowserScriptHandler::MakeAnswer(-12, L"null\n"), L"{\"code\":-12,\"message\":null\n}");
  EXPECT_EQ(CBrowserScriptHandler::MakeAnswer(0, L"[1, \"a\"]"), L"{\"code\":0,\"message\":[1, \"a\"]}");
}

// Each row goes to one bridge three times: off the UI thread, on it, and through RunCommand. Off
// the UI thread the result judges just the shape of the query: an unknown or missing name still
// gives 2, and turns into 1 once the query runs on the UI thread. Text that is no whole JSON
// object gives 1 on either thread.
TEST(BridgeDispatch, QueriesOnAndOffTheUiThread) {
  struct Case {
    const char* what;
    std::wstring query;
    int offUi;  // 2: the answer stays untouched
    int onUi;
    std::wstring onUiAnswer;
  };
  // Left without its closing brace, so that a row can add a param_list, end the object, or put
  // text after it.
  const std::wstring init = L"{\"func_name\":\"BrowserWindowInit\"";
  // For the nesting rows the query object is itself one level: Arrays(999) inside it makes 1000
  // levels and passes, Arrays(1000) makes 1001 and is refused. The row of 200000 shows that the
  // refusal holds at depths where plain recursion could exhaust the stack.
  const Case cases[] = {
      {"a command", init + L",\"param_list\":{\"a\":1}}", 2, 0, kDone},
      {"OpenUrl without param_list gets an empty parameter", L"{\"func_name\":\"OpenUrl\"}", 2, 1, kFailed},
      {"OpenUrl with a null param_list", L"{\"func_name\":\"OpenUrl\",\"param_list\":null}", 2, 1, kFailed},
      {"an array query", L"[" + init + L"}]", 1, 1, kFailed},
      {"a string query", L"\"BrowserWindowInit\"", 1, 1, kFailed},
      {"an empty query", L"", 1, 1, kFailed},
      {"not JSON", L"func_name=BrowserWindowInit", 1, 1, kFailed},
      {"a name in neither table", L"{\"func_name\":\"NoSuchCommand\"}", 2, 1, kFailed},
      {"names are case-sensitive", L"{\"func_name\":\"browserwindowinit\"}", 2, 1, kFailed},
      {"no func_name", L"{\"param_list\":{}}", 2, 1, kFailed},
      {"a number func_name", L"{\"func_name\":7}", 2, 1, kFailed},
      {"an array func_name", L"{\"func_name\":[\"BrowserWindowInit\"]}", 2, 1, kFailed},
      {"an object func_name", L"{\"func_name\":{\"BrowserWindowInit\":1}}", 2, 1, kFailed},
      {"a true func_name", L"{\"func_name\":true}", 2, 1, kFailed},
      {"the later of two names", L"{\"func_name\":\"NoSuchCommand\",\"func_name\":\"BrowserWindowInit\"}", 2, 0,
       kDone},
      {"text after the object", init + L"} x", 1, 1, kFailed},
      {"a second object after it", init + L"}{}", 1, 1, kFailed},
      {"a comma after it", init + L"},", 1, 1, kFailed},
      {"white space and a comment after it", init + L"} \r\n\t// note", 2, 0, kDone},
      {"a comment inside", L"{/* c */\"func_name\":\"BrowserWindowInit\"}", 2, 0, kDone},
      {"a trailing comma inside", init + L",}", 1, 1, kFailed},
      {"nesting of 1000 levels", init + L",\"param_list\":" + Arrays(999) + L"}", 2, 0, kDone},
      {"nesting past 1000 levels", init + L",\"param_list\":" + Arrays(1000) + L"}", 1, 1, kFailed},
      {"nesting far past 1000 levels", init + L",\"param_list\":" + Arrays(200000) + L"}", 1, 1, kFailed},
      {"a lone surrogate in a text", init + L",\"param_list\":\"\xD800\"}", 2, 0, kDone},
  };
  for (const Case& c : cases) {
    ScriptedBridge bridge;
    // A marker rather than an empty text, so that an answer left alone can be told from one that
    // was cleared.
    std::wstring answer = L"untouched";
    EXPECT_EQ(bridge.Dispatch(c.query, false, answer), c.offUi) << c.what;
    EXPECT_EQ(answer, c.offUi == 2 ? L"untouched" : kFailed) << c.what;
    // This has to stand before the call on the UI thread, which fills initParams in the rows that
    // run the handler.
    EXPECT_TRUE(bridge.initParams.empty()) << c.what << ": no handler runs off the UI thread";
    answer = L"untouched";
    EXPECT_EQ(bridge.Dispatch(c.query, true, answer), c.onUi) << c.what;
    EXPECT_EQ(answer, c.onUiAnswer) << c.what;
    // RunCommand has no thread flag and gives the same text as Dispatch on the UI thread, so one
    // expected answer serves both.
    EXPECT_EQ(bridge.RunCommand(c.query), c.onUiAnswer) << c.what;
  }
}

TEST(BridgeDispatch, TheHandlerGetsParamListWrittenCompactly) {
  struct Case {
    std::wstring paramList;  // empty: none
    std::wstring paramText;
  };
  const Case cases[] = {
      {L"{ \"b\" : 1, \"a\" : [1, 2.5, \"x\", null, true] }", L"{\"a\":[1,2.5,\"x\",null,true],\"b\":1}"},
      {L"\"text\"", L"\"text\""},
      {L"-5", L"-5"},
      {L"false", L"false"},
      {L"\"\x6DFA\xE9\"", L"\"\\u6dfa\\u00e9\""},
      {L"{\"q\":\"a\\\"b\\\\c\"}", L"{\"q\":\"a\\\"b\\\\c\"}"},
      {L"null", L""},
      {L"", L""},
  };
  for (const Case& c : cases) {
    ScriptedBridge bridge;
    // An empty paramList leaves the member out altogether, since a name with no value after it
    // would not parse.
    const std::wstring query = L"{\"func_name\":\"BrowserWindowInit\"" +
                               (c.paramList.empty() ? L"" : L",\"param_list\":" + c.paramList) + L"}";
    bridge.RunCommand(query);
    ASSERT_EQ(bridge.initParams.size(), 1u) << query;
    EXPECT_EQ(bridge.initParams[0], c.paramText) << query;
  }
}

// Two things are told apart here. An answer that is not one whole JSON text is replaced and gives
// 1. An answer that parses but holds no usable code passes through unchanged with result 0: [4]
// has no members, 1.5 is no integer, and 99999999999 is past the 32-bit range.
TEST(BridgeDispatch, ReadsTheCodeOfTheHandlersAnswer) {
  struct Case {
    std::wstring handlerAnswer;
    int result;
    bool replaced;  // by the code-1 answer
  };
  const Case cases[] = {
      {L"{\"code\":7,\"message\":{}}", 7, false},
      {L"{\"code\":-3,\"message\":\"x\"}", -3, false},
      {L"{\"code\":1.5,\"message\":{}}", 0, false},
      {L"{\"code\":\"0\",\"message\":{}}", 0, false},
      {L"{\"code\":99999999999,\"message\":{}}", 0, false},
      {L"{\"message\":{}}", 0, false},
      {L"[4]", 0, false},
      {L"{\"code\":4,\"message\":{\"t\":\"\x6DFA\x4E57\"}}", 4, false},
      {L"{\"code\":0,\"message\":null\n}", 0, false},
      {L"no JSON", 1, true},
      {L"{\"code\":0,\"message\":{}} and more", 1, true},
  };
  for (const Case& c : cases) {
    ScriptedBridge bridge;
    bridge.initAnswer = c.handlerAnswer;
    std::wstring answer;
    EXPECT_EQ(bridge.Dispatch(L"{\"func_name\":\"BrowserWindowInit\"}", true, answer), c.result) << c.handlerAnswer;
    // The answer is compared with the handler's own text, so it must come back as written, with
    // the line break after null still in place.
    EXPECT_EQ(answer, c.replaced ? kFailed : c.handlerAnswer);
  }
}

// The exception stops inside the bridge: neither Dispatch nor RunCommand lets it through to the
// caller.
TEST(BridgeDispatch, AThrowingHandlerAnswersCodeOne) {
  ScriptedBridge bridge;
  bridge.initThrows = true;
  std::wstring answer;
  EXPECT_EQ(bridge.Dispatch(L"{\"func_name\":\"BrowserWindowInit\"}", true, answer), 1);
  EXPECT_EQ(answer, kFailed);
  EXPECT_EQ(bridge.RunCommand(L"{\"func_name\":\"BrowserWindowInit\"}"), kFailed);
  // One run from Dispatch and one from RunCommand, so the code 1 came from the throw and not from
  // a query turned down earlier.
  EXPECT_EQ(bridge.initParams.size(), 2u);
}

// A hook settles the call alone: the number it returns is Dispatch's result and the text it writes
// is the answer, and the two need not agree.
TEST(BridgeDispatch, HooksComeFirstOnEitherThreadAndRunCommandSkipsThem) {
  struct HookCall {
    std::wstring paramText;
    bool onUi;
  };
  // Declared before the bridge because the hooks the bridge holds refer to it, so it is destroyed
  // after them.
  std::vector<HookCall> calls;
  ScriptedBridge bridge;
  bridge.AddHook(L"BrowserWindowInit", [&](const std::wstring& paramText, bool onUi, std::wstring& answer) {
    calls.push_back({paramText, onUi});
    answer = L"{\"code\":5,\"message\":{}}";
    // Differs from the 5 in the text on purpose: a result of 5 would mean that the code had been
    // read out of the hook's answer.
    return CBrowserScriptHandler::kNeedsWorker;
  });
  bridge.AddHook(L"Custom", [](const std::wstring&, bool, std::wstring&) -> int { throw std::runtime_error("x"); });
  // Would be found if a query without a usable name were looked up under an empty one; the query
  // with func_name 5 below shows that it is not.
  bridge.AddHook(L"", [&](const std::wstring&, bool, std::wstring&) {
    calls.push_back({L"empty name", false});
    return 9;
  });

  const std::wstring query = L"{\"func_name\":\"BrowserWindowInit\",\"param_list\":[1]}";
  std::wstring answer;
  EXPECT_EQ(bridge.Dispatch(query, false, answer), CBrowserScriptHandler::kNeedsWorker);
  EXPECT_EQ(answer, L"{\"code\":5,\"message\":{}}");
  answer.clear();
  EXPECT_EQ(bridge.Dispatch(query, true, answer), CBrowserScriptHandler::kNeedsWorker);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].paramText, L"[1]");
  EXPECT_FALSE(calls[0].onUi);
  EXPECT_TRUE(calls[1].onUi);
  EXPECT_TRUE(bridge.initParams.empty()) << "the hook stood in for the handler";

  EXPECT_EQ(bridge.RunCommand(query), kDone) << "RunCommand runs the command itself";
  // The first run of the handler: the two Dispatch calls before it ended in the hook.
  EXPECT_EQ(bridge.initParams.size(), 1u);

  EXPECT_EQ(bridge.Dispatch(L"{\"func_name\":\"Custom\"}", false, answer), 1) << "a hook that throws";
  EXPECT_EQ(answer, kFailed);
  EXPECT_EQ(bridge.Dispatch(L"{\"func_name\":5}", false, answer), CBrowserScriptHandler::kNeedsUIThread)
      << "no name reaches no hook";
  // Still the two entries from Dispatch; RunCommand and the nameless query added none.
  EXPECT_EQ(calls.size(), 2u);
}

// Every handler overridden to tell which one ran.
class NamingBridge : public CBrowserScriptHandler {
 public:
  std::vector<std::wstring> ran;

 protected:
// For OpenUrl this makes OnOpenUrl, which adds L"OpenUrl" to ran and answers code 0. The override
// makes a command with no matching virtual method fail to compile.
#define BRIDGE_NAMING_HANDLER(name)                                 \
  std::wstring On##name(const std::wstring&) override {            \
    ran.push_back(L## #name);                                       \
    return MakeAnswer(0, L"{}");                                    \
  }
  BRIDGE_COMMANDS(BRIDGE_NAMING_HANDLER)
#undef BRIDGE_NAMING_HANDLER
};

// The names are written out by hand instead of being taken from BRIDGE_COMMANDS, so a command
// renamed or dropped there shows up here. A new command is covered once its name is added to this
// list.
TEST(BridgeDispatch, EachNameRunsItsOwnHandler) {
  const std::vector<std::wstring> names = {L"BrowserWindowClose", L"BrowserWindowHide", L"BrowserWindowClick",
                                           L"BrowserWindowInit",  L"CopyToClipboard",   L"ThirdPartyLogin",
                                           L"OpenUrl",            L"GetClientInfo",     L"UserLogin",
                                           L"RewardPaymentSuccess", L"DownloadEvent",   L"ReportAnalytics",
                                           L"RequestParam"};
  NamingBridge bridge;
  for (const std::wstring& name : names) {
    std::wstring answer;
    EXPECT_EQ(bridge.Dispatch(L"{\"func_name\":\"" + name + L"\"}", true, answer), 0) << name;
  }
  // One bridge serves all the names, so equal lists mean that each name ran its own handler once,
  // in the order sent.
  EXPECT_EQ(bridge.ran, names);
}

// False stands both for text that is not JSON and for JSON that is no object. The reading is
// strict about single quotes, trailing commas and NaN, yet lets a comment follow the object.
TEST(BridgeJson, ParsesOnlyAWholeObjectAndNeverThrows) {
  struct Case {
    std::wstring text;
    bool object;
  };
  const Case cases[] = {
      {L"{}", true},
      {L" {\"a\":[1,{\"b\":null}]} ", true},
      {L"{\"a\":1} // done", true},
      {L"[]", false},
      {L"1", false},
      {L"\"s\"", false},
      {L"null", false},
      {L"", false},
      {L"{\"a\":1", false},
      {L"{} {}", false},
      {L"{'a':1}", false},
      {L"{\"a\":1,}", false},
      {L"{\"a\":NaN}", false},
      {L"{\"a\":" + Arrays(999) + L"}", true},
      {L"{\"a\":" + Arrays(1000) + L"}", false},
  };
  for (const Case& c : cases) {
    // Starts as a number, so that isObject below can hold just when the parser has put something
    // else there.
    Json::Value value(42);
    // The nested rows run to some two thousand brackets; forty characters keep a failure readable.
    EXPECT_EQ(ParseBridgeJson(c.text, value), c.object) << c.text.substr(0, 40);
    // After a refusal the value is not looked at, so a caller should not count on what it holds.
    if (c.object) {
      EXPECT_TRUE(value.isObject());
    }
  }
}

}  // namespace
