// Owners of Win32 handles. Each closes its handle when it goes out of scope, on every way out.
//   win::UniqueHandle     kernel objects (processes, threads, files, snapshots): CloseHandle
//   win::UniqueFindHandle FindFirstFileW searches: FindClose
//   win::UniqueRegKey     registry keys: RegCloseKey
//   win::UniqueLocalMemory, win::UniqueGlobalMemory  LocalAlloc, GlobalAlloc memory: LocalFree, GlobalFree
// COM interfaces are held in Microsoft::WRL::ComPtr (<wrl/client.h>).
#pragma once

#include <windows.h>
#include <objbase.h>

#include <utility>

namespace win {

template <typename Traits>
class UniqueResource {
 public:
  using handle_type = typename Traits::handle_type;

  UniqueResource() = default;
  explicit UniqueResource(handle_type h) : h_(h) {}
  ~UniqueResource() { reset(); }
  UniqueResource(const UniqueResource&) = delete;
  UniqueResource& operator=(const UniqueResource&) = delete;
  UniqueResource(UniqueResource&& o) noexcept : h_(std::exchange(o.h_, Traits::invalid())) {}
  UniqueResource& operator=(UniqueResource&& o) noexcept {
    if (this != &o) reset(std::exchange(o.h_, Traits::invalid()));
    return *this;
  }

  handle_type get() const { return h_; }
  explicit operator bool() const { return h_ != Traits::invalid(); }
  // Address for functions that hand out a new handle; closes the one held before.
  handle_type* put() {
    reset();
    return &h_;
  }
  handle_type release() { return std::exchange(h_, Traits::invalid()); }
  void reset(handle_type h = Traits::invalid()) {
    if (h_ != Traits::invalid()) Traits::close(h_);
    h_ = h;
  }

 private:
  handle_type h_ = Traits::invalid();
};

struct KernelHandleTraits {
  using handle_type = HANDLE;
  static HANDLE invalid() { return nullptr; }
  static void close(HANDLE h) { CloseHandle(h); }
};

struct FindHandleTraits {
  using handle_type = HANDLE;
  static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
  static void close(HANDLE h) { FindClose(h); }
};

struct RegKeyTraits {
  using handle_type = HKEY;
  static HKEY invalid() { return nullptr; }
  static void close(HKEY h) { RegCloseKey(h); }
};

// Kernel handles. Functions that answer INVALID_HANDLE_VALUE on failure (CreateFileW,
// CreateToolhelp32Snapshot) go through FromFileHandle so that the owner stays empty.
using UniqueHandle = UniqueResource<KernelHandleTraits>;
inline UniqueHandle FromFileHandle(HANDLE h) { return UniqueHandle(h == INVALID_HANDLE_VALUE ? nullptr : h); }

struct LocalMemoryTraits {
  using handle_type = HLOCAL;
  static HLOCAL invalid() { return nullptr; }
  static void close(HLOCAL h) { LocalFree(h); }
};

struct GlobalMemoryTraits {
  using handle_type = HGLOBAL;
  static HGLOBAL invalid() { return nullptr; }
  static void close(HGLOBAL h) { GlobalFree(h); }
};

using UniqueFindHandle = UniqueResource<FindHandleTraits>;
using UniqueRegKey = UniqueResource<RegKeyTraits>;
// Memory the system handed out with LocalAlloc (security descriptors, formatted messages).
using UniqueLocalMemory = UniqueResource<LocalMemoryTraits>;
// Memory from GlobalAlloc (clipboard data before the clipboard takes it).
using UniqueGlobalMemory = UniqueResource<GlobalMemoryTraits>;

// COM initialised for the life of the scope on this thread, when it could be (S_OK or S_FALSE).
class ComScope {
 public:
  ComScope() : ok_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~ComScope() {
    if (ok_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace win
