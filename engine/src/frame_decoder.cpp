/*
 * Turns JPEG frames into bitmaps on a worker thread and finds the rectangle in which each differs
 * from the last frame decoded. Decode fills a one-place job slot, Run takes it, and the outcome
 * waits in a one-place result slot until Take empties it; one mutex guards both slots. The bitmap
 * pool and the last frame belong to the worker alone and need no lock.
 */
#include "frame_decoder.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Bitmaps kept for reuse: the one shown, the one being written and one the window may still hold.
constexpr size_t kKeptBitmaps = 3;

}  // namespace

// For each row that differs, the box grows to its first and last changed pixel: in a row 4 wide
// where only x = 2 changed, left is at most 2 and right at least 3, as right and bottom are
// exclusive.
RECT WriteFramePixels(const unsigned char* rgb, int width, int height, DWORD* out, const DWORD* before) {
  // Starts inside out, so the first changed row sets the sides; if none changes, left stays at or
  // beyond right and the result is empty.
  RECT changed{width, height, 0, 0};
  for (int y = 0; y < height; ++y) {
    DWORD* row = out + static_cast<size_t>(y) * width;
    const unsigned char* src = rgb + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, src += 3) {
      row[x] = 0xFF000000u | (static_cast<DWORD>(src[0]) << 16) | (static_cast<DWORD>(src[1]) << 8) | src[2];
    }
    const DWORD* old = before ? before + static_cast<size_t>(y) * width : nullptr;
    if (old && std::memcmp(row, old, static_cast<size_t>(width) * 4) == 0) continue;
    int first = 0, last = width - 1;
    // Both scans stop inside the row because memcmp has just found a difference in it.
    if (old) {
      while (row[first] == old[first]) ++first;
      while (row[last] == old[last]) --last;
    }
    changed.left = std::min<LONG>(changed.left, first);
    changed.right = std::max<LONG>(changed.right, last + 1);
    changed.top = std::min<LONG>(changed.top, y);
    changed.bottom = y + 1;
  }
  if (changed.left >= changed.right) changed = RECT{};
  return changed;
}

FrameDecoder::FrameDecoder(std::function<void()> ready) : ready_(std::move(ready)), thread_([this] { Run(); }) {}

// Waits for a decode or ready_ call in progress, so the decoder must not be destroyed from within
// ready_.
FrameDecoder::~FrameDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  cv_.notify_one();
  thread_.join();
}

void FrameDecoder::Decode(std::string jpeg, int session) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(jpeg);
    jobSession_ = session;
    hasJob_ = true;
  }
  cv_.notify_one();
}

bool FrameDecoder::Take(Result* out) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!hasResult_) return false;
  *out = std::move(result_);
  // Drops any bitmap reference still in the slot, which would keep FreeBitmap from reusing that
  // bitmap.
  result_ = Result();
  hasResult_ = false;
  return true;
}

void FrameDecoder::Run() {
  // Named for those who measure where the program's time goes.
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  // Looked up at run time because older Windows lacks this function; the thread then goes unnamed.
  if (auto set = reinterpret_cast<SetDescription>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")))) {
    set(GetCurrentThread(), kFrameDecoderThreadName);
  }
  for (;;) {
    std::string jpeg;
    int session = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      cv_.wait(lock, [&] { return stopping_ || hasJob_; });
      if (stopping_) return;
      jpeg = std::move(job_);
      session = jobSession_;
      hasJob_ = false;
    }
    Result r = Work(jpeg);
    r.session = session;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      result_ = std::move(r);
      hasResult_ = true;
    }
    // Called without the lock, so ready_ may itself call Take.
    if (ready_) ready_();
  }
}

FrameDecoder::Result FrameDecoder::Work(const std::string& jpeg) {
  Result r;
  int w = 0, h = 0;
  const unsigned char* rgb = reader_.Read(jpeg, &w, &h);
  // Run still publishes this empty result with its session, and last_ stays the frame to compare
  // the next one with.
  if (!rgb) return r;
  DWORD* bits = nullptr;
  SOUI::IBitmap* bmp = FreeBitmap(w, h, &bits);
  if (!bmp) return r;
  const bool sameSize = last_ && last_->Width() == w && last_->Height() == h;
  r.changed = WriteFramePixels(rgb, w, h, bits, sameSize ? lastBits_ : nullptr);
  r.bitmap = bmp;
  // This reference lifts the count above 1, so FreeBitmap cannot hand out the pixels that
  // lastBits_ points to as the next target.
  last_ = bmp;
  lastBits_ = bits;
  return r;
}

SOUI::IBitmap* FrameDecoder::FreeBitmap(int width, int height, DWORD** bits) {
  // A bitmap of another size will not be written again; nor one held elsewhere beyond what is kept.
  pool_.erase(std::remove_if(pool_.begin(), pool_.end(),
                             [&](const Buffer& b) {
                               return b.bitmap->Width() != width || b.bitmap->Height() != height;
                             }),
              pool_.end());
  for (Buffer& b : pool_) {
    if (b.bitmap->GetRefCount() == 1) {  // the pool's own reference: nobody else can see it
      *bits = b.bits;
      return b.bitmap;
    }
  }
  if (pool_.size() >= kKeptBitmaps) pool_.erase(pool_.begin());
  Buffer b;
  b.bits = SOUI::CreateWritableBitmap(width, height, &b.bitmap);
  if (!b.bits) return nullptr;
  pool_.push_back(b);
  *bits = b.bits;
  return b.bitmap;
}

}  // namespace engine
