// Screencast frames decoded on a thread of their own into bitmaps the control draws, with the part
// that changed since the frame before, so the window repaints only that part. One frame at a time:
// the control hands over the next frame once it has taken the result of the one before (results
// must be taken in order for the changed parts to add up). A bitmap is written again only once
// nobody but the decoder holds it, so a frame handed out never changes.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "frame_jpeg.h"
#include "kit/kit.h"

namespace engine {

// The description of the decoder's thread.
constexpr wchar_t kFrameDecoderThreadName[] = L"frame decoder";

class FrameDecoder {
 public:
  struct Result {
    SOUI::SAutoRefPtr<SOUI::IBitmap> bitmap;  // null when the bytes were no picture
    RECT changed{};  // in frame pixels: empty when nothing changed, all of it when the size did
    int session = 0;  // of the frame, for its acknowledgement
  };

  // `ready` is called on the decoder's thread each time a result waits.
  explicit FrameDecoder(std::function<void()> ready);
  ~FrameDecoder();
  FrameDecoder(const FrameDecoder&) = delete;
  FrameDecoder& operator=(const FrameDecoder&) = delete;

  void Decode(std::string jpeg, int session);
  // The result of the last frame handed over; false while it is not done.
  bool Take(Result* out);

 private:
  void Run();
  Result Work(const std::string& jpeg);
  // A bitmap of that size nobody else holds, and its pixels.
  SOUI::IBitmap* FreeBitmap(int width, int height, DWORD** bits);

  const std::function<void()> ready_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool stopping_ = false;
  bool hasJob_ = false;
  std::string job_;
  int jobSession_ = 0;
  bool hasResult_ = false;
  Result result_;

  // The decoder's thread only.
  JpegReader reader_;
  struct Buffer {
    SOUI::SAutoRefPtr<SOUI::IBitmap> bitmap;
    DWORD* bits = nullptr;
  };
  std::vector<Buffer> pool_;
  SOUI::SAutoRefPtr<SOUI::IBitmap> last_;
  const DWORD* lastBits_ = nullptr;

  std::thread thread_;  // last: starts once the members above are made
};

// Writes a frame's RGB pixels into a bitmap's opaque BGRA pixels (same size, stride width * 4) and
// gives back the bounding box of the pixels that differ from `before` (null: all of them).
RECT WriteFramePixels(const unsigned char* rgb, int width, int height, DWORD* out, const DWORD* before);

}  // namespace engine
