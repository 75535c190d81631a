// Reference counting of kit objects: SObjRef (count starts at 1) and the smart pointer SAutoRefPtr.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>

namespace SOUI {

class SObjRef {
 public:
  SObjRef() = default;
  SObjRef(const SObjRef&) = delete;
  SObjRef& operator=(const SObjRef&) = delete;
  virtual ~SObjRef() = default;

  long AddRef() { return InterlockedIncrement(&m_cRef); }
  long Release() {
    long n = InterlockedDecrement(&m_cRef);
    if (n == 0) OnFinalRelease();
    return n;
  }
  long GetRefCount() const { return m_cRef; }
  // Called when the last reference is gone; deletes the object unless a class says otherwise.
  virtual void OnFinalRelease() { delete this; }

 private:
  volatile long m_cRef = 1;
};

// Holds one reference. Construction and assignment from a raw pointer add a reference;
// Attach takes over the caller's reference (use it for objects fresh from a factory or `new`).
template <class T>
class SAutoRefPtr {
 public:
  SAutoRefPtr() = default;
  SAutoRefPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }  // NOLINT
  SAutoRefPtr(const SAutoRefPtr& o) : SAutoRefPtr(o.p_) {}
  SAutoRefPtr(SAutoRefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~SAutoRefPtr() { if (p_) p_->Release(); }
  SAutoRefPtr& operator=(T* p) {
    if (p) p->AddRef();
    if (p_) p_->Release();
    p_ = p;
    return *this;
  }
  SAutoRefPtr& operator=(const SAutoRefPtr& o) { return *this = o.p_; }
  SAutoRefPtr& operator=(SAutoRefPtr&& o) noexcept {
    if (this != std::addressof(o)) { if (p_) p_->Release(); p_ = std::exchange(o.p_, nullptr); }
    return *this;
  }
  void Attach(T* p) { if (p_) p_->Release(); p_ = p; }
  T* Detach() { return std::exchange(p_, nullptr); }
  // Out-parameter for functions that hand over a new reference; the old one is released first.
  T** operator&() { if (p_) { p_->Release(); p_ = nullptr; } return &p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  operator T*() const { return p_; }  // NOLINT
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

}  // namespace SOUI
