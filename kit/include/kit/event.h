// Events of windows: arguments, the per-window subscriber set, and the event-map macros of hosts.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <windows.h>

#include "kit/sstring.h"

namespace SOUI {

class SWindow;
class IAnimation;

class EventArgs {
 public:
  explicit EventArgs(SWindow* pSender);
  virtual ~EventArgs() = default;
  virtual int GetID() const = 0;
  virtual const wchar_t* GetName() const = 0;

  SWindow* sender;     // the window that fired it
  int idFrom;          // its id
  SStringW nameFrom;   // its name
  int handled = 0;     // how many subscribers handled it
  bool bubbleUp = true;  // whether the host's event handler sees it after the subscribers
};

// Declares an event class's id and script name.
#define SOUI_EVENT_ID(id, name)                                 \
 public:                                                        \
  enum { EventID = id };                                        \
  int GetID() const override { return EventID; }                \
  const wchar_t* GetName() const override { return name; }

// Fired by a click (press and release inside a window that has an id or a name) and by FireCommand.
class EventCmd : public EventArgs {
  SOUI_EVENT_ID(10000, L"on_command")
 public:
  using EventArgs::EventArgs;
};

// Fired by a window whose state bits changed (see WndState).
class EventSwndStateChanged : public EventArgs {
  SOUI_EVENT_ID(10007, L"on_state_changed")
 public:
  EventSwndStateChanged(SWindow* pSender, DWORD oldState, DWORD newState)
      : EventArgs(pSender), dwOldState(oldState), dwNewState(newState) {}
  DWORD dwOldState;
  DWORD dwNewState;
};

class EventAnimationStart : public EventArgs {
  SOUI_EVENT_ID(8111, L"on_animation_start")
 public:
  EventAnimationStart(SWindow* pSender, IAnimation* ani) : EventArgs(pSender), pAni(ani) {}
  IAnimation* pAni;
};

class EventAnimationStop : public EventArgs {
  SOUI_EVENT_ID(8112, L"on_animation_stop")
 public:
  EventAnimationStop(SWindow* pSender, IAnimation* ani) : EventArgs(pSender), pAni(ani) {}
  IAnimation* pAni;
};

// A subscriber returns TRUE when it handled the event.
using EventHandler = std::function<BOOL(EventArgs*)>;

template <class T>
EventHandler Subscriber(BOOL (T::*fn)(EventArgs*), T* obj) {
  return [fn, obj](EventArgs* e) { return (obj->*fn)(e); };
}

class SEventSet {
 public:
  // Names an event the window fires (for custom event classes); any id can be subscribed anyway.
  void addEvent(int id, const wchar_t* name) { m_names[id] = name; }
  bool isEventPresent(int id) const { return m_names.count(id) != 0; }
  // Adds a subscriber; returns a cookie for unsubscribeEvent.
  int subscribeEvent(int id, EventHandler handler);
  bool unsubscribeEvent(int id, int cookie);
  void clear() { m_subscribers.clear(); }
  // Calls the event's subscribers in subscription order (nothing while muted).
  void FireEvent(EventArgs* evt);
  void setMutedState(bool muted) { m_muted = muted; }
  bool isMuted() const { return m_muted; }

 private:
  struct Entry {
    int cookie;
    EventHandler handler;
  };
  std::map<int, std::vector<Entry>> m_subscribers;
  std::map<int, SStringW> m_names;
  int m_nextCookie = 1;
  bool m_muted = false;
};

}  // namespace SOUI

// Event map of a host window (overrides SHostWnd::_HandleEvent):
//   EVENT_MAP_BEGIN()
//     EVENT_NAME_COMMAND(L"btn_close", OnClose)
//     CHAIN_EVENT_MAP(SHostWnd)
//   EVENT_MAP_END()
// A command entry marks the event as not bubbling, calls the handler, and stops unless the handler
// let it bubble again.
#define EVENT_MAP_BEGIN()                                 \
 protected:                                               \
  BOOL _HandleEvent(::SOUI::EventArgs* pEvt) override {   \
    (void)pEvt;

#define EVENT_NAME_COMMAND(name, func)                                                   \
  if (pEvt->GetID() == ::SOUI::EventCmd::EventID && pEvt->nameFrom == (name)) {          \
    pEvt->bubbleUp = false;                                                              \
    func();                                                                              \
    if (!pEvt->bubbleUp) return TRUE;                                                    \
  }

#define EVENT_ID_COMMAND(id, func)                                                       \
  if (pEvt->GetID() == ::SOUI::EventCmd::EventID && pEvt->idFrom == (id)) {              \
    pEvt->bubbleUp = false;                                                              \
    func();                                                                              \
    if (!pEvt->bubbleUp) return TRUE;                                                    \
  }

#define EVENT_HANDLER(eventId, func)                      \
  if (pEvt->GetID() == (eventId)) {                       \
    pEvt->bubbleUp = false;                               \
    func(pEvt);                                           \
    if (!pEvt->bubbleUp) return TRUE;                     \
  }

#define CHAIN_EVENT_MAP(baseClass) \
  if (baseClass::_HandleEvent(pEvt)) return TRUE;

#define EVENT_MAP_END() \
  return FALSE;         \
  }
