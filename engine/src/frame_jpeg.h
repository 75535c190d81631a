// JPEG bytes to RGB pixels, decoded in this process into memory kept from one picture to the next:
// under Wine the system's imaging component takes about ten times as long for a screencast frame,
// and a frame's worth of fresh memory costs more than decoding into memory already used.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class JpegReader {
 public:
  JpegReader() = default;
  ~JpegReader();
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  // The picture's pixels, three bytes (red, green, blue) each, rows top first; valid until the next
  // Read. Null when the bytes are no JPEG.
  const unsigned char* Read(const std::string& jpeg, int* width, int* height);

  // Memory a decode takes beyond what is kept (0 once the kept memory is big enough).
  struct Arena {
    std::vector<unsigned char> block;
    size_t used = 0;
    size_t wanted = 0;  // what the last decode asked for in all
  };

 private:
  Arena arena_;
  unsigned char* pixels_ = nullptr;
};

}  // namespace engine
