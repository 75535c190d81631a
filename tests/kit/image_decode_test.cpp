// Pictures decoded by the render factory: every pixel as GDI+ itself decodes the same bytes, in any
// format the program ships or saves, on any thread; bytes that are no picture give none.
#include <windows.h>

#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>
#include <shlwapi.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit_fixture.h"
#include "test_env.h"

using namespace SOUI;
using kittest::KitTest;

namespace {

// A width of 0 means the bytes were not decoded. The rows follow each other without padding, so
// pixel (x, y) is at index y * w + x.
struct Picture {
  int w = 0, h = 0;
  std::vector<DWORD> pixels;  // premultiplied, top row first
};

// The reference: GDI+ decoding the bytes and handing them out as premultiplied ARGB.
Picture DecodeWithGdiplus(const std::string& bytes) {
  Picture p;
  IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
  if (!stream) return p;
  {
    // FALSE leaves embedded colour profiles unused. The inner block ends the bitmap's life before
    // the stream is released, as the bitmap may read from the stream for as long as it exists.
    Gdiplus::Bitmap bmp(stream, FALSE);
    if (bmp.GetLastStatus() == Gdiplus::Ok) {
      p.w = static_cast<int>(bmp.GetWidth());
      p.h = static_cast<int>(bmp.GetHeight());
      p.pixels.resize(static_cast<size_t>(p.w) * p.h);
      Gdiplus::BitmapData bd{};
      bd.Width = p.w;
      bd.Height = p.h;
      // A positive stride of exactly four bytes a pixel puts the top row first and leaves no gaps,
      // the same arrangement that DecodeWithKit copies.
      bd.Stride = p.w * 4;
      bd.PixelFormat = PixelFormat32bppPARGB;
      bd.Scan0 = p.pixels.data();
      Gdiplus::Rect rc(0, 0, p.w, p.h);
      // With the user input buffer flag GDI+ converts straight into p.pixels, so no second copy is
      // needed.
      if (bmp.LockBits(&rc, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf, PixelFormat32bppPARGB,
                       &bd) == Gdiplus::Ok) {
        bmp.UnlockBits(&bd);
      } else {
        // Back to width 0, so that the callers' checks on the reference fail instead of comparing
        // against a buffer of zeros.
        p = Picture{};
      }
    }
  }
  stream->Release();
  return p;
}

Picture DecodeWithKit(IRenderFactory* factory, const std::string& bytes) {
  Picture p;
  SAutoRefPtr<IBitmap> bmp;
  // A refusal leaves the empty picture, which Difference then reports as size 0x0 against the
  // wanted size.
  if (!factory->CreateBitmapFromMemory(bytes.data(), bytes.size(), &bmp) || !bmp) return p;
  p.w = bmp->Width();
  p.h = bmp->Height();
  p.pixels.assign(bmp->GetPixelBits(), bmp->GetPixelBits() + static_cast<size_t>(p.w) * p.h);
  return p;
}

// "" when equal, else where they first differ.
std::string Difference(const Picture& got, const Picture& want) {
  // The sizes are compared first: one index means the same place in both pictures only when the
  // widths agree, and the loop below reads want by got's length.
  if (got.w != want.w || got.h != want.h) {
    return "size " + std::to_string(got.w) + "x" + std::to_string(got.h) + ", want " + std::to_string(want.w) + "x" +
           std::to_string(want.h);
  }
  for (size_t i = 0; i < got.pixels.size(); ++i) {
    if (got.pixels[i] != want.pixels[i]) {
      char text[96];
      // The index is turned back into a place: in a picture 64 wide, index 130 is pixel 2,2.
      snprintf(text, sizeof text, "pixel %d,%d is %08lx, want %08lx", static_cast<int>(i % got.w),
               static_cast<int>(i / got.w), got.pixels[i], want.pixels[i]);
      return text;
    }
  }
  return "";
}

// Every picture file of a folder, as (name, bytes).
std::vector<std::pair<std::wstring, std::string>> PicturesIn(const std::wstring& folder) {
  std::vector<std::pair<std::wstring, std::string>> out;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder))) {
    // Only names ending in lower-case .png count, and subfolders are not entered. The order of the
    // entries is unspecified, so the name travels with the bytes for the failure messages.
    if (entry.path().extension() == L".png") {
      out.emplace_back(entry.path().filename().wstring(), testenv::ReadFileBytes(entry.path().wstring()));
    }
  }
  return out;
}

// A picture with every alpha level over changing colours, saved by GDI+ in the given format.
std::string SavedByGdiplus(const wchar_t* mime, bool withAlpha) {
  const int w = 64, h = 16;
  Gdiplus::Bitmap bmp(w, h, withAlpha ? PixelFormat32bppARGB : PixelFormat24bppRGB);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // 64 x 16 gives 1024 pixels, so alpha runs through 0-255 four times, four rows to a run;
      // pixel (0, 1) has alpha 64. Without alpha each pixel is opaque.
      const int a = withAlpha ? (y * w + x) % 256 : 255;
      bmp.SetPixel(x, y, Gdiplus::Color(static_cast<BYTE>(a), static_cast<BYTE>(x * 4), static_cast<BYTE>(y * 16),
                                        static_cast<BYTE>((x * y) & 0xFF)));
    }
  }
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  // The buffer is sized in bytes as GDI+ asks, not as count structures: the strings the entries
  // point to lie in it too. It must therefore live as long as codecs is used.
  std::vector<BYTE> buf(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buf.data());
  Gdiplus::GetImageEncoders(count, size, codecs);
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(codecs[i].MimeType, mime) != 0) continue;
    IStream* stream = SHCreateMemStream(nullptr, 0);
    std::string bytes;
    if (bmp.Save(stream, &codecs[i].Clsid, nullptr) == Gdiplus::Ok) {
      STATSTG st{};
      stream->Stat(&st, STATFLAG_NONAME);
      bytes.resize(static_cast<size_t>(st.cbSize.QuadPart));
      LARGE_INTEGER zero{};
      // Saving leaves the position at the end of the stream, where a read would return nothing.
      stream->Seek(zero, STREAM_SEEK_SET, nullptr);
      ULONG read = 0;
      stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    }
    stream->Release();
    // Empty when saving failed, just as when no encoder has this type; the caller asserts that
    // there are bytes.
    return bytes;
  }
  return "";
}

class KitImageDecode : public KitTest {};

TEST_F(KitImageDecode, EveryShippedPictureMatchesGdiplusPixelForPixel) {
  // The program's pictures cover palettes of 1, 4 and 8 bits with transparency, grey with alpha,
  // 16-bit channels and colour-space chunks; the kit's own test pictures add more.
  auto pictures = PicturesIn(testenv::SourceDir() + L"\\resources\\images");
  const auto more = PicturesIn(testenv::SourceDir() + L"\\tests\\kit\\res");
  pictures.insert(pictures.end(), more.begin(), more.end());
  // A lower bound, so that a wrong or emptied folder fails the test instead of letting the loop
  // pass with little to compare.
  ASSERT_GE(pictures.size(), 20u);
  for (const auto& [name, bytes] : pictures) {
    const Picture want = DecodeWithGdiplus(bytes);
    ASSERT_GT(want.w, 0) << "GDI+ reads " << testing::PrintToString(name);
    EXPECT_EQ(Difference(DecodeWithKit(kit->factory, bytes), want), "") << testing::PrintToString(name);
  }
}

TEST_F(KitImageDecode, OtherFormatsMatchGdiplusAndNonPicturesGiveNothing) {
  struct Case {
    const wchar_t* mime;
    bool alpha;
  } cases[] = {{L"image/png", true}, {L"image/bmp", false}, {L"image/tiff", true}};
  for (const Case& c : cases) {
    const std::string bytes = SavedByGdiplus(c.mime, c.alpha);
    ASSERT_FALSE(bytes.empty()) << testing::PrintToString(c.mime);
    const Picture want = DecodeWithGdiplus(bytes);
    // Makes sure the reference itself was decoded, since two empty pictures would count as equal.
    ASSERT_EQ(want.w, 64) << testing::PrintToString(c.mime);
    EXPECT_EQ(Difference(DecodeWithKit(kit->factory, bytes), want), "") << testing::PrintToString(c.mime);
  }

  const std::string png = SavedByGdiplus(L"image/png", true);
  std::string badCrc = png;
  // The length stays the same and only one byte changes, so the chunk's checksum no longer matches
  // its data.
  badCrc[png.size() / 2] ^= 0x5A;  // inside the pixel data
  // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Forty
  // bytes thus keep a whole header with a valid size but end inside the next chunk, before any
  // complete pixel data.
  const std::string notAPicture = "not a picture at all", cut = png.substr(0, 40);
  for (const std::string* bytes : std::vector<const std::string*>{&notAPicture, &cut, &badCrc}) {
    SAutoRefPtr<IBitmap> bmp;
    EXPECT_FALSE(kit->factory->CreateBitmapFromMemory(bytes->data(), bytes->size(), &bmp));
    EXPECT_EQ(bmp, nullptr);
  }
}

TEST_F(KitImageDecode, SeveralThreadsWithoutComDecodeAtOnceAlike) {
  const auto pictures = PicturesIn(testenv::SourceDir() + L"\\resources\\images");
  std::vector<Picture> want;
  // The expected pictures come from the kit on this thread, so the test compares the kit with
  // itself; agreement with GDI+ is checked in the tests above.
  for (const auto& p : pictures) want.push_back(DecodeWithKit(kit->factory, p.second));
  constexpr int kThreads = 4;
  // Sized before the threads start, and each thread appends only to its own entry, so no lock is
  // needed.
  std::vector<std::vector<std::string>> differences(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing t. The rest is
    // captured by reference and lives until the threads are joined. No thread initialises COM, so
    // decoding must work without it.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        for (size_t i = 0; i < pictures.size(); ++i) {
          differences[t].push_back(Difference(DecodeWithKit(kit->factory, pictures[i].second), want[i]));
        }
      }
    });
  }
  // The results are read only after the threads have ended, and the expectations run on the test's
  // own thread.
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) {
    for (const std::string& d : differences[t]) EXPECT_EQ(d, "") << "thread " << t;
  }
}

}  // namespace

namespace {

// Pictures decoded side by side ahead of use: each is handed out once, as a fresh decode gives it;
// the rest are left to LoadImage, which logs what is missing as before.
TEST_F(KitImageDecode, PreloadedPicturesAreHandedOutOnceAndTheRestDecodedOnUse) {
  auto pixels = [](IBitmap* b) {
    Picture p;
    p.w = b->Width();
    p.h = b->Height();
    p.pixels.assign(b->GetPixelBits(), b->GetPixelBits() + static_cast<size_t>(p.w) * p.h);
    return p;
  };
  // One picture is listed twice and one does not exist; neither may disturb the others.
  const std::vector<SStringW> ids = {L"IMG:nine", L"IMG:half", L"IMG:no_such_image", L"IMG:nine", L"IMG:check8"};
  std::vector<Picture> fresh;
  for (const wchar_t* id : {L"IMG:nine", L"IMG:half", L"IMG:check8"}) {
    SAutoRefPtr<IBitmap> b;
    // LoadImage returns a reference that the caller owns, and Attach takes it over without adding
    // another.
    b.Attach(kit->app->LoadImage(id));
    ASSERT_NE(b, nullptr);
    fresh.push_back(pixels(b));
  }
  // Capturing starts after the fresh decodes, so the counts below cover only the preload and the
  // loads after it.
  kittest::LogCapture log;
  kit->app->PreloadImages(ids);
  EXPECT_EQ(log.records.size(), 0u) << "a missing picture is logged where it is used";
  SAutoRefPtr<IBitmap> nine, half, check, nineAgain;
  nine.Attach(kit->app->LoadImage(L"IMG:nine"));
  nineAgain.Attach(kit->app->LoadImage(L"IMG:nine"));
  half.Attach(kit->app->LoadImage(L"IMG:half"));
  ASSERT_TRUE(nine && nineAgain && half);
  EXPECT_NE(nine.get(), nineAgain.get()) << "the second use decodes its own";
  EXPECT_EQ(Difference(pixels(nine), fresh[0]), "");
  EXPECT_EQ(Difference(pixels(nineAgain), fresh[0]), "");
  EXPECT_EQ(Difference(pixels(half), fresh[1]), "");
  EXPECT_EQ(kit->app->LoadImage(L"IMG:no_such_image"), nullptr);
  // Logged exactly once, by the load just above and not by the preload.
  EXPECT_EQ(log.Count(L"no_such_image"), 1);
  // The check picture was preloaded but not yet fetched, so it is among those dropped here; the
  // next load has to decode it anew and still give the same pixels.
  kit->app->DropPreloadedImages();
  check.Attach(kit->app->LoadImage(L"IMG:check8"));
  ASSERT_TRUE(check);
  EXPECT_EQ(Difference(pixels(check), fresh[2]), "");
}

}  // namespace
