// The control's frames: when the page is told to draw, when the engine's frames are acknowledged,
// and the frames decoded into bitmaps with the part that changed.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame_clock.h"
#include "frame_decoder.h"
#include "frame_pacer.h"

namespace {

using engine::FramePacer;
using Ms = std::chrono::milliseconds;

// Frames shown at given times (ms from the start), each acknowledged when the pacer says: no sooner
// than the interval after the acknowledgement before.
TEST(FramePacing, AFrameIsAcknowledgedOnceShownAndNoSoonerThanTheIntervalAfterTheLast) {
  struct Case {
    const char* name;
    std::vector<int> shown;  // times frames are shown
    std::vector<int> acks;   // times they are acknowledged
  } cases[] = {
      {"the first frame at once", {5}, {5}},
      {"frames shown soon after an acknowledgement wait for the interval", {0, 14, 47, 70}, {0, 33, 66, 99}},
      {"a frame shown long after the last acknowledgement at once", {0, 500, 510}, {0, 500, 533}},
      {"frames slower than the interval at once", {0, 40, 90}, {0, 40, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer pacer(Ms(33));
    const FramePacer::Clock::time_point start;
    std::vector<int> acks;
    for (int at : c.shown) {
      const auto ack = pacer.AckTime(start + Ms(at));
      acks.push_back(static_cast<int>(std::chrono::duration_cast<Ms>(ack - start).count()));
      pacer.Acked(ack);
    }
    EXPECT_EQ(acks, c.acks);
  }
}

// The page's ticks over a stretch of time, millisecond by millisecond: a tick goes when the clock
// says and is answered at once, with damage when the page changed the picture then. Which ticks
// fall in the window [from, to] is compared.
TEST(FrameClockPace, APageIsDrawnOftenWhileItChangesOrIsActedOnAndSeldomWhileStillOrUnseen) {
  using engine::FrameClock;
  struct Case {
    const char* name;
    std::function<bool(int)> damage;  // whether a tick at this time changes the picture
    std::vector<int> acted;            // times the control acts on the page
    bool seen;
    int from, to;
    std::vector<int> ticks;
  } cases[] = {
      {"an animated page: 30 a second", [](int) { return true; }, {}, true, 0, 140, {0, 33, 66, 99, 132}},
      {"a page still after its first frame: 30 a second while it changed in the last 100 ms, then 10",
       [](int t) { return t == 0; }, {}, true, 0, 450, {0, 33, 66, 99, 199, 299, 399}},
      {"and 4 a second once still for two seconds", [](int t) { return t == 0; }, {}, true, 1900, 2800,
       {1999, 2249, 2499, 2749}},
      {"a caret that blinks every half second from 3 s on: 10 a second, each blink drawn within 100 ms",
       [last = -1](int t) mutable {  // the first tick after each blink draws it
         const int blink = t / 500 * 500;
         if (t < 3000 || blink == last) return false;
         last = blink;
         return true;
       },
       {}, true, 2900, 3650, {3000, 3033, 3066, 3099, 3199, 3299, 3399, 3499, 3599, 3632}},
      {"acted on just after a tick: drawn the active interval after it, then at the active pace",
       [](int t) { return t == 0; }, {10000}, true, 9900, 10100, {9999, 10032, 10065, 10098}},
      {"acted on long after the last tick: drawn at once", [](int t) { return t == 0; }, {10100}, true, 10090,
       10170, {10100, 10133, 10166}},
      {"a second after the control acted: 10 a second", [](int t) { return t == 0; }, {10100}, true, 11050,
       11300, {11057, 11090, 11190, 11290}},
      {"an animated page nobody sees: 4 a second", [](int) { return true; }, {}, false, 0, 800, {0, 250, 500, 750}},
      {"acted on while unseen: drawn at once, then slowly again", [](int) { return true; }, {600}, false, 400, 900,
       {500, 600, 850}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameClock clock;
    clock.SetSeen(c.seen);
    const FrameClock::Clock::time_point start;
    auto at = [&](int ms) { return start + Ms(ms); };
    std::vector<int> ticks;
    for (int t = 0; t <= c.to; ++t) {
      for (int a : c.acted)
        if (a == t) clock.Acted(at(t));
      if (clock.Next(at(t)) > at(t)) continue;
      clock.Ticked(at(t));
      clock.Drawn(at(t), c.damage(t));
      if (t >= c.from) ticks.push_back(t);
    }
    EXPECT_EQ(ticks, c.ticks);
  }
}

// A JPEG of a blue picture with a red square (none when `square` is 0) at (x, y), made by GDI+.
std::string Jpeg(int width, int height, int x = 0, int y = 0, int square = 0) {
  Gdiplus::Bitmap bmp(width, height, PixelFormat24bppRGB);
  {
    Gdiplus::Graphics g(&bmp);
    g.Clear(Gdiplus::Color(255, 0x20, 0x60, 0xc0));
    Gdiplus::SolidBrush red(Gdiplus::Color(255, 0xe0, 0x20, 0x20));
    if (square) g.FillRectangle(&red, x, y, square, square);
  }
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<BYTE> buf(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  CLSID jpeg{};
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(codecs[i].MimeType, L"image/jpeg") == 0) jpeg = codecs[i].Clsid;
  }
  IStream* stream = nullptr;
  CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  std::string out;
  if (bmp.Save(stream, &jpeg, nullptr) == Gdiplus::Ok) {
    HGLOBAL mem = nullptr;
    GetHGlobalFromStream(stream, &mem);
    STATSTG st{};
    stream->Stat(&st, STATFLAG_NONAME);
    out.assign(static_cast<const char*>(GlobalLock(mem)), static_cast<size_t>(st.cbSize.QuadPart));
    GlobalUnlock(mem);
  }
  stream->Release();
  return out;
}

class FrameDecoding : public ::testing::Test {
 protected:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput in;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &in, nullptr), Gdiplus::Ok);
    done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  }
  void TearDown() override {
    CloseHandle(done_);
    Gdiplus::GdiplusShutdown(token_);
  }
  engine::FrameDecoder::Result Decode(engine::FrameDecoder& decoder, const std::string& jpeg, int session) {
    decoder.Decode(jpeg, session);
    engine::FrameDecoder::Result r;
    EXPECT_EQ(WaitForSingleObject(done_, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(decoder.Take(&r));
    return r;
  }
  static DWORD Pixel(SOUI::IBitmap* b, int x, int y) { return b->GetPixelBits()[static_cast<size_t>(y) * b->Width() + x]; }
  static bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
  }

  ULONG_PTR token_ = 0;
  HANDLE done_ = nullptr;
};

// Frames in order: the first and one of a new size are changed all over; a red square that comes,
// moves and goes changes the part around where it was and is (the part is what differs in
// pixels: JPEG blocks of 16 pixels square, their colours spread a pixel or so beyond them).
TEST_F(FrameDecoding, EachFrameComesWithThePartThatChanged) {
  const HANDLE done = done_;
  engine::FrameDecoder decoder([done] { SetEvent(done); });
  struct Case {
    const char* name;
    std::string jpeg;
    RECT within;  // the changed part lies within this
    RECT covers;  // and covers this
    bool empty;   // nothing changed
  } cases[] = {
      {"the first frame", Jpeg(128, 96), {0, 0, 128, 96}, {0, 0, 128, 96}, false},
      {"the same picture", Jpeg(128, 96), {}, {}, true},
      {"a square comes", Jpeg(128, 96, 32, 48, 16), {16, 32, 64, 80}, {32, 48, 48, 64}, false},
      {"it moves", Jpeg(128, 96, 80, 16, 16), {16, 0, 112, 80}, {32, 16, 96, 64}, false},
      {"it goes", Jpeg(128, 96), {64, 0, 112, 48}, {80, 16, 96, 32}, false},
      {"a new size", Jpeg(64, 48), {0, 0, 64, 48}, {0, 0, 64, 48}, false},
  };
  int session = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.jpeg.empty());
    const auto r = Decode(decoder, c.jpeg, ++session);
    ASSERT_TRUE(r.bitmap);
    EXPECT_EQ(r.session, session);
    const RECT& ch = r.changed;
    if (c.empty) {
      EXPECT_TRUE(ch.right <= ch.left || ch.bottom <= ch.top) << ch.left << "," << ch.top << "," << ch.right << "," << ch.bottom;
      continue;
    }
    EXPECT_TRUE(Contains(c.within, ch) && Contains(ch, c.covers)) << ch.left << "," << ch.top << "," << ch.right << "," << ch.bottom;
  }
}

// Frames decoded go on into bitmaps nobody else holds: a frame the window (or anyone) still holds
// keeps its pixels, whatever comes after it. Bytes that are no picture give no bitmap.
TEST_F(FrameDecoding, AFrameStillHeldIsNeverWrittenAgainAndNoPictureGivesNoBitmap) {
  const HANDLE done = done_;
  engine::FrameDecoder decoder([done] { SetEvent(done); });
  SOUI::SAutoRefPtr<SOUI::IBitmap> held = Decode(decoder, Jpeg(64, 48, 0, 0, 16), 1).bitmap;
  ASSERT_TRUE(held);
  const std::vector<DWORD> pixels(held->GetPixelBits(), held->GetPixelBits() + 64 * 48);
  const DWORD red = Pixel(held, 8, 8);
  EXPECT_TRUE((red >> 24) == 0xFF && ((red >> 16) & 0xFF) > 0xB0 && ((red >> 8) & 0xFF) < 0x60 && (red & 0xFF) < 0x60)
      << std::hex << red;
  std::vector<SOUI::IBitmap*> seen;
  for (int i = 0; i < 8; ++i) {
    const auto r = Decode(decoder, Jpeg(64, 48, 32, 16 + i, 16), 2 + i);
    ASSERT_TRUE(r.bitmap);
    EXPECT_NE(r.bitmap.get(), held.get());
    seen.push_back(r.bitmap);
  }
  EXPECT_EQ(std::vector<DWORD>(held->GetPixelBits(), held->GetPixelBits() + 64 * 48), pixels);
  for (const std::string& bad : {std::string(), std::string("GIF89a and more"), Jpeg(64, 48).substr(0, 40)}) {
    EXPECT_FALSE(Decode(decoder, bad, 20).bitmap) << bad.size() << " bytes";
  }
}

}  // namespace
