// Engine handles handed to the browser control's callbacks: thread-safe reference counting, the
// browser, its frames and a navigation request, the engine's error, transition and process codes,
// and the answer callback of a page's query.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class CefBaseRefCounted {
 public:
  CefBaseRefCounted() = default;
  CefBaseRefCounted(const CefBaseRefCounted&) = delete;
  CefBaseRefCounted& operator=(const CefBaseRefCounted&) = delete;

  void AddRef() const { refs_.fetch_add(1, std::memory_order_relaxed); }
  // Drops one reference; the object is deleted with the last. True when it was deleted.
  bool Release() const {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete this;
      return true;
    }
    return false;
  }
  bool HasOneRef() const { return refs_.load(std::memory_order_acquire) == 1; }
  bool HasAtLeastOneRef() const { return refs_.load(std::memory_order_acquire) >= 1; }

 protected:
  virtual ~CefBaseRefCounted() = default;

 private:
  mutable std::atomic<int> refs_{0};
};

// Owning pointer of a reference-counted engine object.
template <class T>
class scoped_refptr {
 public:
  scoped_refptr() = default;
  scoped_refptr(std::nullptr_t) {}
  scoped_refptr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  scoped_refptr(const scoped_refptr& o) : scoped_refptr(o.p_) {}
  template <class U>
  scoped_refptr(const scoped_refptr<U>& o) : scoped_refptr(o.get()) {}
  scoped_refptr(scoped_refptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~scoped_refptr() {
    if (p_) p_->Release();
  }
  scoped_refptr& operator=(scoped_refptr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const scoped_refptr& o) const { return p_ == o.p_; }

 private:
  T* p_ = nullptr;
};

// A frame of the page: the main frame or a child frame. A frame handed to a callback describes the
// document the event came from, as it was at that moment: its URL, origin and document id stay
// what they were, whatever the frame does later. The browser's main frame (GetMainFrame) follows
// the frame's navigations instead and always describes its current document.
class CefFrame : public CefBaseRefCounted {
 public:
  virtual bool IsMain() const = 0;
  virtual std::wstring GetURL() const = 0;
  virtual std::string GetIdentifier() const = 0;
  // The document's origin ("https://host:port"; "null" for an opaque one; empty when the document
  // is not known yet, as at the start of its load).
  virtual std::wstring GetOrigin() const = 0;
  // The engine's id of the document (its script context), unique across the engine's processes;
  // empty when the document is not known yet. Scripts can be run in exactly this document
  // (SCefBrowserBaseEx::ExecuteScriptIn).
  virtual std::string GetDocumentId() const = 0;
};

// The page shown by one browser control.
class CefBrowser : public CefBaseRefCounted {
 public:
  virtual int GetIdentifier() const = 0;
  virtual scoped_refptr<CefFrame> GetMainFrame() const = 0;
};

// A document request on its way out.
class CefRequest : public CefBaseRefCounted {
 public:
  virtual std::wstring GetURL() const = 0;
  virtual std::wstring GetMethod() const = 0;
};

// The engine's network error codes.
enum cef_errorcode_t {
  ERR_NONE = 0,
  ERR_FAILED = -2,
  ERR_ABORTED = -3,
  ERR_INVALID_ARGUMENT = -4,
  ERR_INVALID_HANDLE = -5,
  ERR_FILE_NOT_FOUND = -6,
  ERR_TIMED_OUT = -7,
  ERR_FILE_TOO_BIG = -8,
  ERR_UNEXPECTED = -9,
  ERR_ACCESS_DENIED = -10,
  ERR_NOT_IMPLEMENTED = -11,
  ERR_BLOCKED_BY_CLIENT = -20,
  ERR_CONNECTION_CLOSED = -100,
  ERR_CONNECTION_RESET = -101,
  ERR_CONNECTION_REFUSED = -102,
  ERR_CONNECTION_ABORTED = -103,
  ERR_CONNECTION_FAILED = -104,
  ERR_NAME_NOT_RESOLVED = -105,
  ERR_INTERNET_DISCONNECTED = -106,
  ERR_SSL_PROTOCOL_ERROR = -107,
  ERR_ADDRESS_INVALID = -108,
  ERR_ADDRESS_UNREACHABLE = -109,
  ERR_CONNECTION_TIMED_OUT = -118,
  ERR_CERT_COMMON_NAME_INVALID = -200,
  ERR_CERT_DATE_INVALID = -201,
  ERR_CERT_AUTHORITY_INVALID = -202,
  ERR_INVALID_URL = -300,
  ERR_DISALLOWED_URL_SCHEME = -301,
  ERR_UNKNOWN_URL_SCHEME = -302,
  ERR_TOO_MANY_REDIRECTS = -310,
  ERR_UNSAFE_REDIRECT = -311,
  ERR_UNSAFE_PORT = -312,
  ERR_INVALID_RESPONSE = -320,
  ERR_EMPTY_RESPONSE = -324,
  ERR_INSECURE_RESPONSE = -501,
  // Not a network error: the engine ended (killed, crashed or its connection lost) under the page.
  ERR_ENGINE_ENDED = -9000,
};

// The error text that goes with ERR_ENGINE_ENDED.
inline constexpr wchar_t kEngineEndedText[] = L"the browser engine ended";

// How a navigation began.
enum cef_transition_type_t {
  TT_LINK = 0,
  TT_EXPLICIT = 1,
  TT_AUTO_SUBFRAME = 3,
  TT_MANUAL_SUBFRAME = 4,
  TT_FORM_SUBMIT = 7,
  TT_RELOAD = 8,
};

enum cef_process_id_t { PID_BROWSER = 0, PID_RENDERER = 1 };

// The native side of one query of a page, shared by every copy of its callback. A query ends
// exactly once: answered (a non-persistent query's answer), failed (an answer with a code other
// than 0, persistent or not), or cancelled: its document went away (navigation, reload, frame
// removed), the handler that took it was taken off, the control closed, the engine ended, or the
// page cancelled it. Nothing reaches the page after the end.
class CefQueryState {
 public:
  virtual ~CefQueryState() = default;
  virtual int64_t Id() const = 0;
  // Sends the answer unless the query has ended; false when nothing was sent.
  virtual bool Answer(const std::wstring& text, int code) = 0;
  virtual bool IsActive() const = 0;
  // `onCancel` runs once if the query is cancelled (at once, on this thread, when it was cancelled
  // already); it is dropped when the query ends by an answer or a failure.
  virtual void OnCancel(std::function<void()> onCancel) = 0;
};

// Answer of a page's query: (answer text, code). Code 0 reaches the page's onSuccess with the
// answer; any other code reaches its onFailure with the code and the answer, and ends the query.
// Copies answer the same query; a default-made callback answers nothing.
class CefQueryCallback {
 public:
  CefQueryCallback() = default;
  explicit CefQueryCallback(std::shared_ptr<CefQueryState> state) : state_(std::move(state)) {}

  // False when the query had ended (nothing reached the page).
  bool operator()(const wchar_t* answer, int code) const {
    return state_ && state_->Answer(answer ? answer : L"", code);
  }
  int64_t Id() const { return state_ ? state_->Id() : 0; }
  // True until the query ends.
  bool IsActive() const { return state_ && state_->IsActive(); }
  // Tells `onCancel` when the query is cancelled (see CefQueryState::OnCancel); a native wait or a
  // subscription that serves the query is let go there.
  void OnCancel(std::function<void()> onCancel) const {
    if (state_) state_->OnCancel(std::move(onCancel));
  }
  explicit operator bool() const { return state_ != nullptr; }

 private:
  std::shared_ptr<CefQueryState> state_;
};

// The code of an engine error text such as "net::ERR_CONNECTION_REFUSED" (ERR_FAILED when unknown).
cef_errorcode_t ErrorCodeFromText(const std::string& text);
