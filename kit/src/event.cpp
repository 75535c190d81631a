/*
 * Keeps handlers by event id and, when an event is fired, calls those of its id in the order they
 * subscribed, counting in the event how many handled it.
 */
#include "kit/event.h"

#include "kit/window.h"

namespace SOUI {

EventArgs::EventArgs(SWindow* pSender)
    : sender(pSender), idFrom(pSender ? pSender->GetID() : 0), nameFrom(pSender ? pSender->GetName() : SStringW()) {}

// The cookie is unique within this set; unsubscribeEvent needs it together with the same id.
int SEventSet::subscribeEvent(int id, EventHandler handler) {
  int cookie = m_nextCookie++;
  m_subscribers[id].push_back(Entry{cookie, std::move(handler)});
  return cookie;
}

bool SEventSet::unsubscribeEvent(int id, int cookie) {
  auto it = m_subscribers.find(id);
  if (it == m_subscribers.end()) return false;
  for (auto e = it->second.begin(); e != it->second.end(); ++e) {
    if (e->cookie == cookie) {
      it->second.erase(e);
      return true;
    }
  }
  return false;
}

void SEventSet::FireEvent(EventArgs* evt) {
  if (m_muted || !evt) return;
  auto it = m_subscribers.find(evt->GetID());
  if (it == m_subscribers.end()) return;
  // A copy: subscribers may subscribe or unsubscribe while they run.
  std::vector<Entry> entries = it->second;
  // A handler removed during this run is still called, as it stays in the copy.
  for (Entry& e : entries) {
    if (e.handler && e.handler(evt)) ++evt->handled;
  }
}

}  // namespace SOUI
