// What a page sends, read as untrusted input, and the life of a page's queries, without an engine:
// every malformed call is nothing (and nothing throws), and a query ends exactly once.
#include <gtest/gtest.h>

#include <string>

#include "page_call.h"
#include "query_table.h"

namespace {

using namespace engine;

// The payload is a JSON string whose text is itself JSON, so ReadPageCall has to parse the inside
// on its own.
Json::Value Text(const std::string& s) { return Json::Value(s); }

TEST(PageCalls, WellFormedCallsAreRead) {
  auto q = ReadPageCall(Text(R"({"kind":"query","id":7,"request":"hello \u4e16","persistent":true})"));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->kind, PageCall::kQuery);
  EXPECT_EQ(q->id, 7);
  EXPECT_EQ(q->request, "hello \xe4\xb8\x96");
  EXPECT_TRUE(q->persistent);
  auto m = ReadPageCall(Text(R"({"kind":"message","name":"note","id":3,"text":"t"})"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->kind, PageCall::kMessage);
  EXPECT_EQ(m->name, "note");
  EXPECT_EQ(m->id, 3);
  auto c = ReadPageCall(Text(R"({"kind":"cancel","id":2})"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, PageCall::kCancel);
}

// Types have to be checked before values are taken, because JsonCpp's getters convert or throw:
// 1.5 would read as id 1, a request of 5 as the text "5", a persistent of 1 as true and a missing
// one as false, while an id of 4294967296 (2^32) or an object would throw.
TEST(PageCalls, MalformedCallsAreNothingAndNeverThrow) {
  // JsonCpp throws when nesting passes its stack limit instead of reporting a failed parse, so
  // ReadPageCall has to catch as well as check.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Here the nesting sits inside one field of an otherwise complete query.
  const std::string deepObject = R"({"kind":"query","id":1,"persistent":false,"request":)" + std::string(5000, '[') +
                                 std::string(5000, ']') + "}";
  struct Case {
    const char* what;
    Json::Value payload;
  } cases[] = {
      {"not a text", Json::Value(5)},
      {"broken JSON", Text(R"({"kind":"query","id":1,)")},
      {"not an object", Text("[1,2]")},
      {"a bare text", Text(R"("query")")},
      {"nesting far past the reader's limit", Text(deep)},
      {"a nested request", Text(deepObject)},
      {"no kind", Text(R"({"id":1,"request":"x","persistent":false})")},
      {"kind not a text", Text(R"({"kind":1,"id":1,"request":"x","persistent":false})")},
      {"unknown kind", Text(R"({"kind":"run","id":1})")},
      {"id a text", Text(R"({"kind":"query","id":"1","request":"x","persistent":false})")},
      {"id a fraction", Text(R"({"kind":"query","id":1.5,"request":"x","persistent":false})")},
      {"id past int", Text(R"({"kind":"query","id":4294967296,"request":"x","persistent":false})")},
      {"id an object", Text(R"({"kind":"cancel","id":{}})")},
      {"request a number", Text(R"({"kind":"query","id":1,"request":5,"persistent":false})")},
      {"request an array", Text(R"({"kind":"query","id":1,"request":["x"],"persistent":false})")},
      {"persistent a number", Text(R"({"kind":"query","id":1,"request":"x","persistent":1})")},
      {"persistent missing", Text(R"({"kind":"query","id":1,"request":"x"})")},
      {"message name missing", Text(R"({"kind":"message","id":1,"text":"t"})")},
      {"message text an object", Text(R"({"kind":"message","name":"n","id":1,"text":{}})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<PageCall> call;
    // A throw fails this check and leaves call empty, so the check after it fails only for a
    // payload that was read as a call.
    EXPECT_NO_THROW(call = ReadPageCall(c.payload));
    EXPECT_FALSE(call);
  }
}

// Without a connection nothing can reach a page; the ends and the cancel callbacks are the same.
class Queries : public ::testing::Test {
 protected:
  std::shared_ptr<QueryTable> table = std::make_shared<QueryTable>(std::weak_ptr<DevToolsConnection>(), "s");
  // Made-up addresses that tell two owners apart. They are good for comparing only: a table that
  // dereferenced an owner would crash here.
  ZTBrowserImpl* const owner = reinterpret_cast<ZTBrowserImpl*>(0x10);
  ZTBrowserImpl* const otherOwner = reinterpret_cast<ZTBrowserImpl*>(0x20);
};

TEST_F(Queries, EachEndsExactlyOnceAndOnlyACancelIsToldAsOne) {
  int cancels = 0;
  CefQueryCallback answered(table->Add({"doc-a", "frame", 1}, false, owner));
  answered.OnCancel([&] { ++cancels; });
  // The second argument is an error code. With 0 this is a plain answer, which ends the query
  // because it was added with persistent false.
  answered(L"first", 0);
  EXPECT_FALSE(answered.IsActive());
  EXPECT_FALSE(answered(L"second", 0)) << "an ended query sends nothing";
  EXPECT_EQ(table->CancelDocument("doc-a"), 0u) << "an answered query is not pending";

  CefQueryCallback persistent(table->Add({"doc-a", "frame", 2}, true, owner));
  persistent.OnCancel([&] { ++cancels; });
  // Answers with code 0 leave a persistent query open however many there are; the nonzero code 5
  // below is what ends it.
  for (int i = 0; i < 3; ++i) persistent(L"again", 0);
  EXPECT_TRUE(persistent.IsActive()) << "a persistent query stays after its answers";
  persistent(L"broke", 5);
  EXPECT_FALSE(persistent.IsActive()) << "a failure ends a persistent query";
  EXPECT_EQ(table->PendingCount(), 0u);

  CefQueryCallback cancelled(table->Add({"doc-a", "frame", 3}, true, owner));
  cancelled.OnCancel([&] { ++cancels; });
  // The first cancel counts the one query still open for doc-a, since ids 1 and 2 have ended; the
  // second finds none, so a repeated cancel does no harm.
  EXPECT_EQ(table->CancelDocument("doc-a"), 1u);
  EXPECT_EQ(table->CancelDocument("doc-a"), 0u);
  EXPECT_FALSE(cancelled(L"late", 0));
  EXPECT_EQ(cancels, 1) << "only the cancelled query's callback ran, once";

  int late = 0;
  // The cancelled state outlasts the query's entry in the table, so a handler that sets its
  // callback too late still hears of the cancel. The answered query keeps a different end state,
  // and late stays at 1.
  cancelled.OnCancel([&] { ++late; });
  EXPECT_EQ(late, 1) << "a cancel callback set after the cancel runs at once";
  answered.OnCancel([&] { ++late; });
  EXPECT_EQ(late, 1) << "an answered query was not cancelled";
}

TEST_F(Queries, CancelsReachOnlyTheQueriesTheyName) {
  struct Pending {
    QueryOrigin origin;
    ZTBrowserImpl* owner;
    CefQueryCallback callback;
  };
  // The order matters: active() below gives one digit per entry, in this order. Document, page id,
  // frame and owner overlap on purpose, so that a cancel matching on the wrong field changes the
  // wrong digit.
  std::vector<Pending> pending = {{{"doc-a", "main", 1}, owner, {}},   {{"doc-a", "main", 2}, owner, {}},
                                  {{"doc-b", "child", 1}, owner, {}},  {{"doc-c", "child", 1}, otherOwner, {}},
                                  {{"doc-d", "other", 1}, otherOwner, {}}};
  for (auto& p : pending) p.callback = CefQueryCallback(table->Add(p.origin, false, p.owner));
  auto active = [&] {
    std::string s;
    for (auto& p : pending) s += p.callback.IsActive() ? '1' : '0';
    return s;
  };
  // Page ids are unique within a document only, so the match needs both parts: id 2 exists in
  // doc-a but not in doc-b.
  EXPECT_EQ(table->CancelPageQuery("doc-b", 2), 0u) << "another document's page id";
  EXPECT_EQ(table->CancelPageQuery("doc-a", 2), 1u);
  EXPECT_EQ(active(), "10111");
  // The frame holds doc-b and doc-c, which have different owners; both end, so 10111 becomes
  // 10001.
  EXPECT_EQ(table->CancelFrame("child"), 2u) << "a removed frame's documents";
  EXPECT_EQ(active(), "10001");
  // Three entries belong to this owner, but two have already ended, so the count is 1: cancels
  // count the queries they end, not those that match.
  EXPECT_EQ(table->CancelOwnedBy(owner), 1u);
  EXPECT_EQ(active(), "00001");
  EXPECT_EQ(table->CancelAll(), 1u);
  EXPECT_EQ(active(), "00000");
}

// The first query has to be reached while the second is still open. Its callback then answers the
// second through the same table, and the cancel under way has to notice that and pass over it, so
// the count is 1 and not 2.
TEST_F(Queries, ACancelCallbackMayEndOtherQueries) {
  CefQueryCallback first(table->Add({"doc", "f", 1}, false, owner));
  CefQueryCallback second(table->Add({"doc", "f", 2}, false, owner));
  // The bridge lets go of a wait in one cancel, which answers another query: no lock is held.
  first.OnCancel([&] { second(L"from the cancel", 0); });
  second.OnCancel([] { ADD_FAILURE() << "the second query ended by its answer, not by the cancel"; });
  EXPECT_EQ(table->CancelDocument("doc"), 1u);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
}

}  // namespace
