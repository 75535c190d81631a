// The page queries a control's handlers have been given and that have not ended, each tied to the
// document that asked it. A query ends exactly once: answered, failed or cancelled. Its answers go
// to its own document only (by the engine's unique id of that document's script context), so a
// document that went away, or another document that took its place, never receives them; and once
// the query has ended nothing more is sent at all.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/cef_types.h"

class ZTBrowserImpl;

namespace engine {

class DevToolsConnection;

// Where a query came from, fixed when it arrived.
struct QueryOrigin {
  std::string documentId;  // the document's unique script-context id
  std::string frameId;
  int pageId = 0;          // the page's own number of the query
};

class QueryTable : public std::enable_shared_from_this<QueryTable> {
 public:
  QueryTable(std::weak_ptr<DevToolsConnection> conn, std::string session);

  // A new pending query taken by `owner` (the handler it is offered to).
  std::shared_ptr<CefQueryState> Add(const QueryOrigin& origin, bool persistent, ZTBrowserImpl* owner);

  // Cancels the pending queries that match; their cancel callbacks run on this thread before it
  // returns. The count cancelled.
  size_t CancelDocument(const std::string& documentId);
  size_t CancelFrame(const std::string& frameId);
  size_t CancelPageQuery(const std::string& documentId, int pageId);
  size_t CancelOwnedBy(const ZTBrowserImpl* owner);
  size_t CancelAll();

  size_t PendingCount() const;

 private:
  class Query;
  friend class Query;
  size_t CancelIf(const std::function<bool(const Query&)>& match);
  void Remove(int64_t id);

  const std::weak_ptr<DevToolsConnection> conn_;
  const std::string session_;
  mutable std::mutex mutex_;
  std::map<int64_t, std::shared_ptr<Query>> pending_;
  int64_t nextId_ = 1;
};

// The script that hands an answer to the page's query `pageId`.
std::string AnswerScript(int pageId, int code, const std::wstring& text);

}  // namespace engine
