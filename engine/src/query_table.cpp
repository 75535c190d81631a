/*
 * Keeps the queries a page waits on and lets each end once, by an answer or a cancel, whichever
 * comes first. Add files a query under a new number; an ending answer removes it, and the cancel
 * calls take out all that match. The table owns its queries while they point back weakly, so a
 * handler may hold a query longer than the table lives. A query's lock and the table's lock are
 * never held together.
 */
#include "query_table.h"

#include <vector>

#include "devtools_connection.h"
#include "engine_objects.h"

namespace engine {

// The text goes in as JSON, so quotes or line breaks in it cannot end the call early. Page id 7,
// code 0 and text ok give the arguments (7, 0, "ok"). The leading test makes the script do nothing
// where the function is absent.
std::string AnswerScript(int pageId, int code, const std::wstring& text) {
  return "window.__talliskoAnswer && window.__talliskoAnswer(" + std::to_string(pageId) + ", " + std::to_string(code) +
         ", " + JsonText(Json::Value(Utf8(text))) + ")";
}

class QueryTable::Query : public CefQueryState {
 public:
  Query(std::weak_ptr<QueryTable> table, int64_t id, QueryOrigin origin, bool persistent, const ZTBrowserImpl* owner)
      : table_(std::move(table)), id_(id), origin_(std::move(origin)), persistent_(persistent), owner_(owner) {}

  int64_t Id() const override { return id_; }
  const QueryOrigin& Origin() const { return origin_; }
  const ZTBrowserImpl* Owner() const { return owner_; }

  bool Answer(const std::wstring& text, int code) override {
    std::shared_ptr<QueryTable> table = table_.lock();
    bool sent = false;
    // Matches the page script: code 0 leaves a persistent query open, any other code ends it.
    const bool ends = code != 0 || !persistent_;
    {
      // Held while the answer is sent, so a persistent query's answers leave in the order given and
      // none leaves after a cancel.
      std::lock_guard<std::mutex> lock(mutex_);
      if (ended_) return false;
      if (ends) {
        ended_ = true;
        onCancel_ = nullptr;
      }
      if (table) {
        if (auto conn = table->conn_.lock()) {
          Json::Value p;
          p["expression"] = AnswerScript(origin_.pageId, code, text);
          p["uniqueContextId"] = origin_.documentId;
          sent = conn->Send("Runtime.evaluate", p, table->session_);
        }
      }
    }
    // Runs after mutex_ is released. An ending answer ends the query even if it could not be sent,
    // so it cannot be tried again.
    if (ends && table) table->Remove(id_);
    return sent;
  }

  bool IsActive() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return !ended_;
  }

  void OnCancel(std::function<void()> onCancel) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!ended_) {
        onCancel_ = std::move(onCancel);
        return;
      }
      if (!cancelled_) return;  // ended by its answer: no cancel to tell
    }
    // The cancel came before this callback was given, so it runs now, on the caller's thread.
    if (onCancel) onCancel();
  }

  // Ends the query as cancelled and tells its cancel callback; false when it had ended.
  bool Cancel() {
    std::function<void()> onCancel;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (ended_) return false;
      ended_ = cancelled_ = true;
      // Swapped out under the lock, so it runs once and may call back into this query without
      // deadlock.
      onCancel.swap(onCancel_);
    }
    if (onCancel) onCancel();
    return true;
  }

 private:
  const std::weak_ptr<QueryTable> table_;
  const int64_t id_;
  const QueryOrigin origin_;
  const bool persistent_;
  const ZTBrowserImpl* const owner_;
  mutable std::mutex mutex_;
  bool ended_ = false;
  bool cancelled_ = false;
  std::function<void()> onCancel_;
};

QueryTable::QueryTable(std::weak_ptr<DevToolsConnection> conn, std::string session)
    : conn_(std::move(conn)), session_(std::move(session)) {}

std::shared_ptr<CefQueryState> QueryTable::Add(const QueryOrigin& origin, bool persistent, ZTBrowserImpl* owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t id = nextId_++;
  auto q = std::make_shared<Query>(weak_from_this(), id, origin, persistent, owner);
  pending_[id] = q;
  return q;
}

void QueryTable::Remove(int64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.erase(id);
}

size_t QueryTable::CancelIf(const std::function<bool(const Query&)>& match) {
  std::vector<std::shared_ptr<Query>> taken;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (match(*it->second)) {
        taken.push_back(std::move(it->second));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // The cancel callbacks run with no lock held: they may answer or cancel other queries.
  size_t cancelled = 0;
  // A query answered since it was taken out adds 0, so only those ended here are counted.
  for (auto& q : taken) cancelled += q->Cancel();
  return cancelled;
}

size_t QueryTable::CancelDocument(const std::string& documentId) {
  return CancelIf([&](const Query& q) { return q.Origin().documentId == documentId; });
}

size_t QueryTable::CancelFrame(const std::string& frameId) {
  return CancelIf([&](const Query& q) { return q.Origin().frameId == frameId; });
}

// Each document numbers its queries from 1, so the page id needs the document id beside it.
size_t QueryTable::CancelPageQuery(const std::string& documentId, int pageId) {
  return CancelIf([&](const Query& q) { return q.Origin().documentId == documentId && q.Origin().pageId == pageId; });
}

size_t QueryTable::CancelOwnedBy(const ZTBrowserImpl* owner) {
  return CancelIf([&](const Query& q) { return q.Owner() == owner; });
}

size_t QueryTable::CancelAll() {
  return CancelIf([](const Query&) { return true; });
}

// May still count a query whose answer has ended it but has not yet reached Remove.
size_t QueryTable::PendingCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

}  // namespace engine
