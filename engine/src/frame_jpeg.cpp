#include "frame_jpeg.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The arena of the decode running on this thread; its memory is handed out in order and given
// back all at once by the next decode.
thread_local JpegReader::Arena* t_arena = nullptr;
constexpr size_t kAlign = 16;

bool InArena(const void* p) {
  const JpegReader::Arena* a = t_arena;
  const auto* c = static_cast<const unsigned char*>(p);
  return a && !a->block.empty() && c >= a->block.data() && c < a->block.data() + a->block.size();
}

void* ArenaAlloc(size_t n) {
  JpegReader::Arena* a = t_arena;
  const size_t need = (n + kAlign - 1) & ~(kAlign - 1);
  if (a) a->wanted += need;
  if (!a || a->used + need > a->block.size()) return std::malloc(n);
  void* p = a->block.data() + a->used;
  a->used += need;
  return p;
}

void ArenaFree(void* p) {
  if (p && !InArena(p)) std::free(p);
}

void* ArenaRealloc(void* p, size_t oldSize, size_t newSize) {
  if (p && !InArena(p)) return std::realloc(p, newSize);
  void* q = ArenaAlloc(newSize);
  if (q && p) std::memcpy(q, p, oldSize < newSize ? oldSize : newSize);
  return q;
}

}  // namespace
}  // namespace engine

#define STBI_MALLOC(n) engine::ArenaAlloc(n)
#define STBI_FREE(p) engine::ArenaFree(p)
#define STBI_REALLOC_SIZED(p, oldSize, newSize) engine::ArenaRealloc(p, oldSize, newSize)
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {

JpegReader::~JpegReader() {
  t_arena = &arena_;
  ArenaFree(pixels_);
  t_arena = nullptr;
}

const unsigned char* JpegReader::Read(const std::string& jpeg, int* width, int* height) {
  t_arena = &arena_;
  ArenaFree(pixels_);
  pixels_ = nullptr;
  // The kept memory grows to what the last decode wanted; the next frame of that size then fits.
  if (arena_.wanted > arena_.block.size()) arena_.block.resize(arena_.wanted + arena_.wanted / 4);
  arena_.used = 0;
  arena_.wanted = 0;
  int w = 0, h = 0, components = 0;
  if (jpeg.size() <= static_cast<size_t>(INT32_MAX)) {
    pixels_ = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(jpeg.data()), static_cast<int>(jpeg.size()), &w,
                                    &h, &components, 3);
  }
  t_arena = nullptr;
  if (!pixels_) return nullptr;
  *width = w;
  *height = h;
  return pixels_;
}

}  // namespace engine
