// What the installer's main window needs from the system for its first frame, each done the barest
// way: the pictures that frame shows decoded through WIC from the program's resources (the
// installer's own picture files, linked in), drawn at their size on the screen through GDI+, and the
// frame's texts drawn through GDI+ in the window's font family and size. The start-up bench times a
// bare window that shows this frame beside the installer.
#pragma once

#include <windows.h>

#include <cstdint>

namespace bench {

// COM for the calling thread and a GDI+ session, both kept until the object goes.
class InstallerLook {
 public:
  InstallerLook();
  ~InstallerLook();
  InstallerLook(const InstallerLook&) = delete;
  InstallerLook& operator=(const InstallerLook&) = delete;

  // Draws the frame's pictures and texts over `pixels` (top-down, premultiplied 0xAARRGGBB,
  // `width` x `height`). False when a picture cannot be found or decoded, or GDI+ cannot draw.
  bool DrawOn(std::uint32_t* pixels, int width, int height);

 private:
  bool com_ = false;
  ULONG_PTR gdiplus_ = 0;
};

}  // namespace bench
