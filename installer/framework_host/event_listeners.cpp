/*
 * Holds listeners by event id under one lock and hands whole lists out by moving or copying them
 * before the entries are erased. A listener handed out is therefore no longer in that list, and
 * the caller decides how it ends.
 */
#include "framework_host/event_listeners.h"

#include <algorithm>

#include "framework/async_run.h"

bool EventListenerTable::Add(int eventId, IZentariAsyncRun* listener) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  List& list = lists_[eventId];
  if (std::find(list.begin(), list.end(), listener) != list.end()) return false;
  list.push_back(listener);
  return true;
}

// A listener may wait under several ids, since Add checks for duplicates only within one id. If it
// is under 3 and 7, the first call removes it from 3 and the second from 7.
bool EventListenerTable::Remove(IZentariAsyncRun* listener) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (auto& [id, list] : lists_) {
    auto it = std::find(list.begin(), list.end(), listener);
    if (it == list.end()) continue;
    list.erase(it);
    // This erases the map entry the loop stands on, so the return has to follow at once.
    if (list.empty()) lists_.erase(id);
    return true;
  }
  return false;
}

EventListenerTable::List EventListenerTable::Take(int eventId) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  auto it = lists_.find(eventId);
  if (it == lists_.end()) return {};
  List list = std::move(it->second);
  lists_.erase(it);
  return list;
}

EventListenerTable::List EventListenerTable::TakeAll() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  List all;
  for (auto& entry : lists_) all.insert(all.end(), entry.second.begin(), entry.second.end());
  lists_.clear();
  return all;
}

void CancelAll(const EventListenerTable::List& listeners) {
  for (IZentariAsyncRun* listener : listeners) listener->Cancel();
}
