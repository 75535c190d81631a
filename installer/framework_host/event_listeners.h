// One-shot event subscriptions of the framework host: listeners (IZentariAsyncRun objects) by event
// id. The table only keeps them; whoever takes a list out runs or cancels its listeners, outside
// the table's lock.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <vector>

class IZentariAsyncRun;

class EventListenerTable {
 public:
  using List = std::vector<IZentariAsyncRun*>;

  // Appends the listener to the id's list; false (nothing kept) when it is there already.
  bool Add(int eventId, IZentariAsyncRun* listener);
  // Removes the first occurrence, searching the ids in ascending order; false when it is in no list.
  bool Remove(IZentariAsyncRun* listener);
  // Takes the id's whole list out (empty when there is none).
  List Take(int eventId);
  // Takes every list out, in ascending id order.
  List TakeAll();

 private:
  std::recursive_mutex lock_;
  std::map<int, List> lists_;
};

// Cancels each listener (which releases it).
void CancelAll(const EventListenerTable::List& listeners);
