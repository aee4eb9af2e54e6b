/*
 * Writes small picture files into a temporary folder, loads them through LoadPictureFile and
 * compares the resulting ARGB words with the pixels that went in. The rest covers refusal:
 * unreadable files, pictures beyond the side limit and a damaged PNG must all leave the bitmap
 * empty. SDL's allocator is hooked for a while to show that an oversized picture is not copied a
 * second time.
 */
#include "platform/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// 3 x 2: red, green, blue / white, half-transparent black, clear.
const uint32_t kPixels[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0x80000000u, 0x00000000u};

// The caller owns the surface and has to free it. Rows are copied one at a time because the pitch
// may be larger than the 12 bytes of three pixels.
SDL_Surface* MakeSurface() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 2; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &kPixels[y * 3], 12);
  return s;
}

// An uncompressed 32-bit TGA, top row first.
std::string Tga(const uint32_t* Pixels, int W, int H) {
  // The header is 18 bytes, and those left at zero mean no image id and no colour map. Width and
  // height are stored low byte first.
  std::string d(18, '\0');
  d[2] = 2;  // true colour
  d[12] = static_cast<char>(W & 0xFF);
  d[13] = static_cast<char>(W >> 8);
  d[14] = static_cast<char>(H & 0xFF);
  d[15] = static_cast<char>(H >> 8);
  d[16] = 32;
  d[17] = 0x28;  // 8 alpha bits, top-left origin
  // Shifting from the low byte up turns 0xFF336699 into the bytes 99 66 33 FF.
  for (int n = 0; n < W * H; ++n)
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<char>((Pixels[n] >> (8 * i)) & 0xFF));  // B, G, R, A
  return d;
}

std::string Tga() { return Tga(kPixels, 3, 2); }

// Counts SDL's own allocations of at least Threshold bytes while it lives (SDL_image decodes
// into SDL surfaces, and every conversion makes another).
class SdlAllocCounter {
 public:
  // The real functions must be saved before the hooks go in, because the hooks forward to them.
  // SDL passes no user pointer to these callbacks, so the state is static and just one counter may
  // exist at a time.
  explicit SdlAllocCounter(size_t Threshold) {
    SDL_GetMemoryFunctions(&Malloc, &Calloc, &Realloc, &Free);
    Min = Threshold;
    Count = 0;
    SDL_SetMemoryFunctions(&CountMalloc, &CountCalloc, &CountRealloc, Free);
  }
  // Blocks allocated while counting came from the saved functions, so they can still be freed
  // after these are put back.
  ~SdlAllocCounter() { SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free); }
  int Large() const { return Count; }

 private:
  static void Note(size_t N) {
    if (N >= Min) ++Count;
  }
  static void* CountMalloc(size_t N) {
    Note(N);
    return Malloc(N);
  }
  static void* CountCalloc(size_t N, size_t Size) {
    // calloc gets a count and an element size, and the threshold is in bytes.
    Note(N * Size);
    return Calloc(N, Size);
  }
  static void* CountRealloc(void* P, size_t N) {
    Note(N);
    return Realloc(P, N);
  }
  static inline SDL_malloc_func Malloc = nullptr;
  static inline SDL_calloc_func Calloc = nullptr;
  static inline SDL_realloc_func Realloc = nullptr;
  static inline SDL_free_func Free = nullptr;
  static inline size_t Min = 0;
  static inline int Count = 0;
};

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir.MakeDir("Pics");
    SDL_Surface* s = MakeSurface();
    ASSERT_EQ(IMG_SavePNG(s, (Dir / "Pics/Alpha.png").c_str()), 0);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_EQ(SDL_SaveBMP(rgb, (Dir / "Pics/plain.bmp").c_str()), 0);  // 24 bits: no alpha
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
    Dir.WriteFile("Pics/sheet.TGA", Tga());
    Dir.WriteFile("Pics/broken.png", "not a picture");
    Dir.WriteFile("Pics/other.gif", "GIF89a");
    // Entered last; from here on the tests use names relative to this folder.
    Dir.Enter();
  }
  TempDir Dir;
};

// The names differ from the files in case and use a backslash, so the lookup is tested along with
// the decoding. PNG and this TGA are lossless, which allows an exact comparison, including the
// transparent pixels.
TEST_F(PictureTest, LoadsByExtensionIntoArgbWords) {
  for (const char* name : {"pics\\alpha.png", "Pics/sheet.tga"}) {
    TBitmap32 b;
    ASSERT_TRUE(LoadPictureFile(name, b)) << name;
    ASSERT_EQ(b.Width, 3);
    ASSERT_EQ(b.Height, 2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(b.Pixels[size_t(i)], kPixels[i]) << name << " pixel " << i;
  }
}

TEST_F(PictureTest, PicturesWithoutAlphaAreOpaque) {
  TBitmap32 b;
  ASSERT_TRUE(LoadPictureFile("Pics/PLAIN.BMP", b));
  ASSERT_EQ(b.Pixels.size(), 6u);
  EXPECT_EQ(b.Pixels[0], 0xFFFF0000u);
  EXPECT_EQ(b.Pixels[2], 0xFF0000FFu);
  for (uint32_t p : b.Pixels) EXPECT_EQ(p >> 24, 0xFFu);
}

// JPEG is lossy, so one pixel from the middle of a flat colour is compared with a tolerance of 6
// per channel.
TEST_F(PictureTest, JpegIsRead) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF2080C0u);
  ASSERT_EQ(IMG_SaveJPG(s, "photo.jpeg", 95), 0);
  SDL_FreeSurface(s);
  TBitmap32 b;
  ASSERT_TRUE(LoadPictureFile("photo.jpeg", b));
  ASSERT_EQ(b.Width, 16);
  const uint32_t p = b.Pixels[8 * 16 + 8];
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_NEAR(int((p >> 16) & 0xFF), 0x20, 6);
  EXPECT_NEAR(int((p >> 8) & 0xFF), 0x80, 6);
  EXPECT_NEAR(int(p & 0xFF), 0xC0, 6);
}

// The bitmap starts with leftover values, so the test fails if a failed load merely leaves it
// alone.
TEST_F(PictureTest, FailuresLeaveTheBitmapEmpty) {
  for (const char* name : {"Pics/missing.png", "Pics/broken.png", "Pics/other.gif", "Pics", ""}) {
    TBitmap32 b;
    b.Width = 7;
    b.Pixels.assign(3, 1);
    EXPECT_FALSE(LoadPictureFile(name, b)) << name;
    EXPECT_EQ(b.Width, 0) << name;
    EXPECT_TRUE(b.Pixels.empty()) << name;
  }
}

TEST_F(PictureTest, PicturesOverTheSizeCapAreRefusedAsSoonAsDecoded) {
  struct TCase {
    int W, H;
    bool Taken;
  };
  const TCase cases[] = {{MaxPictureSide, 1, true}, {1, MaxPictureSide, true}, {MaxPictureSide + 1, 1, false},
                         {1, MaxPictureSide + 1, false}};
  // Each picture is a single row or column, so one strip of MaxPictureSide + 1 equal pixels serves
  // every case.
  const std::vector<uint32_t> pixels(MaxPictureSide + 1, 0xFF336699u);
  for (const TCase& c : cases) {
    const std::string name = "wide" + std::to_string(c.W) + "x" + std::to_string(c.H) + ".tga";
    Dir.WriteFile(name, Tga(pixels.data(), c.W, c.H));
    TBitmap32 b;
    int surfaces = 0;
    {
      // The threshold is exactly the size of the decoded 32-bit surface, so small bookkeeping
      // allocations are not counted. The block ends the counting before the checks that follow.
      SdlAllocCounter counter(static_cast<size_t>(c.W) * static_cast<size_t>(c.H) * 4);
      EXPECT_EQ(LoadPictureFile(name, b), c.Taken) << name;
      surfaces = counter.Large();
    }
    if (c.Taken) {
      EXPECT_EQ(b.Width, c.W);
      EXPECT_EQ(b.Height, c.H);
      EXPECT_EQ(b.Pixels.back(), 0xFF336699u) << name;
    } else {
      EXPECT_EQ(b.Width, 0) << name;
      EXPECT_TRUE(b.Pixels.empty()) << name;
      // The decoded surface only: no converted copy was made.
      EXPECT_EQ(surfaces, 1) << name;
    }
  }
}

TEST_F(PictureTest, AChunkLongerThanTheFileFailsInsteadOfReadingForEver) {
  // A 160 x 56 PNG header, then a background chunk that claims 4 MB and the file ends.
  const unsigned char bytes[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0,
                                 0xA0, 0, 0, 0, 0x38, 8, 6, 0, 0, 0, 0x7A, 0xFA, 0xF3, 0x03, 0, 0x42, 0, 6, 'b', 'K',
                                 'G', 'D', 0, 0xFF, 0, 0xFF};
  // The length field 0x00420006 claims 4325382 bytes, but four follow. The string is built with an
  // explicit size because the data contains zero bytes.
  Dir.WriteFile("Pics/long_chunk.png", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
  // Loads on another thread so that the wait can time out. The result is true if the load succeeds
  // or leaves a width behind, and either would be wrong.
  auto load = std::async(std::launch::async, [] {
    TBitmap32 b;
    return LoadPictureFile("Pics/long_chunk.png", b) || b.Width != 0;
  });
  if (load.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // The decoder thread cannot be stopped: end here rather than hang.
    ADD_FAILURE() << "the decode did not end";
    // Returning would not help: the future from std::async waits for its thread when destroyed.
    // _Exit skips destructors and also does not flush, so the failure message has to be written
    // out first.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  EXPECT_FALSE(load.get());
}

}  // namespace
