// Bound calls: a dialog's member operation with its arguments, packed on an engine or worker thread
// and run on the dialog's UI thread. A sent call lives in the sender's frame and may carry text
// pointers (the sender waits while it runs); a posted call is self-contained, lives on the heap and
// is freed by the receiver after it ran (or by the poster when the post failed).
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/host_messages.h"

class ISimpleBind {
 public:
  virtual ~ISimpleBind() = default;
  virtual void Invoke() = 0;
  // The object the call runs on (its complete object's address, taken when the call was made, so
  // the receiver never looks at an object that may be gone); a window runs only the calls meant
  // for it, so a call that reached a handle now owned by another dialog is not run on the wrong
  // object.
  virtual const void* Target() const = 0;
};

// Holds a result only when there is one.
template <class R>
struct BoundResult {
  R result{};
  template <class F>
  void Run(F&& f) { result = f(); }
};
template <>
struct BoundResult<void> {
  template <class F>
  void Run(F&& f) { f(); }
};

// A member of Dialog (declared in Dialog or one of its bases; called as a virtual when it is one)
// with stored arguments: engine handles are held by reference, callbacks (std::function, a query's
// callback) are copied, everything else (texts included) is stored as the value itself. The member receives copies of them.
template <class Dialog, class R, class... Args>
class BoundMember : public ISimpleBind, public BoundResult<R> {
 public:
  using Member = R (Dialog::*)(Args...);
  BoundMember(Member member, Dialog* object, Args... args)
      : member_(member),
        object_(object),
        target_(object ? dynamic_cast<const void*>(object) : nullptr),
        args_(std::move(args)...) {}

  void Invoke() override {
    if (!object_ || !member_) return;
    this->Run([this]() -> R {
      return std::apply([this](const std::decay_t<Args>&... a) -> R { return (object_->*member_)(a...); }, args_);
    });
  }
  const void* Target() const override { return target_; }

 private:
  Member member_;
  Dialog* object_;
  const void* target_;
  std::tuple<std::decay_t<Args>...> args_;
};

// The binder family by stored-argument count: the dialog class, the object's pointer type, the
// member's result, then the member's parameters.
template <class Dialog, class Ptr, class R>
using mf_bind_t = BoundMember<Dialog, R>;
template <class Dialog, class Ptr, class R, class A1, class A2, class A3, class A4, class A5>
using mf_bind_t_5 = BoundMember<Dialog, R, A1, A2, A3, A4, A5>;
template <class Dialog, class Ptr, class R, class A1, class A2, class A3, class A4, class A5, class A6>
using mf_bind_t_6 = BoundMember<Dialog, R, A1, A2, A3, A4, A5, A6>;
template <class Dialog, class Ptr, class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using mf_bind_t_7 = BoundMember<Dialog, R, A1, A2, A3, A4, A5, A6, A7>;
template <class Dialog, class Ptr, class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7,
          class A8>
using mf_bind_t_8 = BoundMember<Dialog, R, A1, A2, A3, A4, A5, A6, A7, A8>;

// A sent call in the caller's frame: the member of a base of Dialog, run on `object`.
template <class Dialog, class Base, class R, class... Args>
BoundMember<Dialog, R, Args...> MakeBoundCall(R (Base::*member)(Args...), Dialog* object,
                                              std::type_identity_t<Args>... args) {
  static_assert(std::is_base_of_v<Base, Dialog>, "the member must belong to the dialog");
  return BoundMember<Dialog, R, Args...>(static_cast<R (Dialog::*)(Args...)>(member), object, std::move(args)...);
}

// A posted call (no arguments, no texts): on the heap, freed by whoever ends up owning it.
template <class Dialog, class Base>
ISimpleBind* NewPostedCall(void (Base::*member)(), Dialog* object) {
  static_assert(std::is_base_of_v<Base, Dialog>, "the member must belong to the dialog");
  return new BoundMember<Dialog, void>(static_cast<void (Dialog::*)()>(member), object);
}

// A posted call of a closure for the dialog at `object`: the closure holds its own copies of what it
// needs (texts included), so it may wait in the queue for as long as it takes.
class PostedTask : public ISimpleBind {
 public:
  PostedTask(const void* target, std::function<void()> task) : target_(target), task_(std::move(task)) {}
  void Invoke() override {
    if (task_) task_();
  }
  const void* Target() const override { return target_; }

 private:
  const void* const target_;
  const std::function<void()> task_;
};
template <class Dialog>
ISimpleBind* NewPostedTask(Dialog* object, std::function<void()> task) {
  return new PostedTask(object ? dynamic_cast<const void*>(object) : nullptr, std::move(task));
}

// Runs `call` on `window`'s thread through the framework host (directly when there is none); returns
// at once, without running it, when the window no longer exists.
LRESULT SendBoundCallTo(HWND window, ISimpleBind& call);
// Posts `call` to `window`; when the post fails (the window is gone or being destroyed) the call is
// freed here. True when posted.
bool PostBoundCallTo(HWND window, ISimpleBind* call);

// The receiving step of a window's message map: runs a bound call meant for the object at `self`
// (its complete object's address; a posted call is then freed, whoever it was meant for). When the
// window is destroyed it takes no more calls: those still queued for it are freed without running,
// later posts fail (the poster frees them) and later sends return without running.
void ReceiveBoundCallFor(const void* self, HWND window, UINT message, WPARAM wParam);
template <class T>
void ReceiveBoundCall(T* self, HWND window, UINT message, WPARAM wParam) {
  ReceiveBoundCallFor(dynamic_cast<const void*>(self), window, message, wParam);
}

// The map entry: runs the call, answers 0 and leaves the message unhandled, so the map goes on; on
// the window's making and destruction it opens or closes the window for calls (freeing what is
// still queued) and lets the map go on too.
#define BOUND_CALL_RECEIVER()                                                  \
  if (uMsg == UM_SEND_BOUND_CALL || uMsg == UM_POST_BOUND_CALL) {              \
    ReceiveBoundCall(this, hWnd, uMsg, wParam);                                \
    lResult = 0;                                                               \
  } else if (uMsg == WM_NCCREATE || uMsg == WM_DESTROY || uMsg == WM_NCDESTROY) { \
    ReceiveBoundCall(this, hWnd, uMsg, wParam);                                \
  }
