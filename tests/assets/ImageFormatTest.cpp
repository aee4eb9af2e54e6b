/*
 * Checks the pixel format tables, the row converters built on them and the bitmap helpers. Stored
 * pixels are unpacked to ARGB and packed back, once with chosen values and once over every value
 * of the one- and two-byte formats. The rest covers colour keying and TileBitmap, which cuts a
 * picture into cells and lays them out on texture sheets stacked in one tall bitmap. Colours
 * passed to the bitmap helpers are canvas words with red in the low byte, while pixels are ARGB.
 */
#include "assets/ImageFormat.h"

#include <gtest/gtest.h>

#include "platform/Picture.h"

namespace {

// A layout holds one bit count per hex digit, alpha in the highest: 0x0233 adds up to 3 + 3 + 2 +
// 0 = 8.
int UsedBits(int32_t f) {
  int bits = 0;
  for (int c = 0; c < 4; ++c) bits += (FormatLayout[f] >> (4 * c)) & 0xF;
  return bits;
}

// Reads the pixel byte by byte, lowest first, so the result does not depend on the byte order of
// the machine.
uint32_t Stored(const uint8_t* p, int32_t f) {
  uint32_t v = 0;
  for (int i = 0; i < FormatBytes[f]; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

TEST(ImageFormatTest, TablesDescribeEveryFormat) {
  const int32_t bytes[12] = {1, 2, 4, 2, 2, 4, 2, 2, 2, 1, 1, 0};
  for (int32_t f = 0; f < 12; ++f) EXPECT_EQ(FormatBytes[f], bytes[f]) << f;
  EXPECT_EQ(FormatLayout[0], 0x0233);
  EXPECT_EQ(FormatLayout[8], 0x8233);
  EXPECT_EQ(FormatLayout[11], 0);
  // ChannelExpand[n][v] stretches an n-bit value to 0..255, rounded: 8 of 31 gives 65.8, so 66. A
  // channel with no bits reads as 255, which makes formats without alpha opaque and A8 white.
  EXPECT_EQ(ChannelExpand[0][0], 255);
  EXPECT_EQ(ChannelExpand[5][8], 66);
  EXPECT_EQ(ChannelExpand[6][32], 130);
  EXPECT_EQ(ChannelExpand[1][1], 255);
  EXPECT_EQ(ChannelExpand[2][1], 85);
  EXPECT_EQ(GetRowPacker(ifUnknown), nullptr);
  EXPECT_EQ(GetRowPacker(200), nullptr);
  EXPECT_EQ(GetRowPacker(-1), nullptr);
}

TEST(ImageFormatTest, PackingVectors) {
  // Packing keeps the top bits of each channel: for R2G3B3, 0xFF gives 3, 0x80 gives 4 and 0x40
  // gives 2, so the byte is 11 100 010 = 0xE2.
  const uint32_t argb = 0x80FF8040;
  const struct {
    int32_t Format;
    uint32_t Packed;
  } cases[] = {{ifR2G3B3, 0xE2}, {ifR5G6B5, 0xFC08}, {ifA4R4G4B4, 0x8F84}};
  for (const auto& c : cases) {
    uint8_t out[4] = {};
    GetRowPacker(c.Format)(&argb, out, 1);
    EXPECT_EQ(Stored(out, c.Format), c.Packed) << c.Format;
  }
}

// One stored pixel per format and the ARGB it unpacks to; packing it again gives it back with
// the unused bits cleared (format 2: set).
TEST(ImageFormatTest, EveryFormatToArgbAndBack) {
  const struct {
    int32_t Format;
    uint32_t StoredValue;
    uint32_t Argb;
    uint32_t Repacked;
  } rows[] = {
      {ifR2G3B3, 0xE2, 0xFFFF9249, 0xE2},
      {ifR5G6B5, 0xFC08, 0xFFFF8242, 0xFC08},
      {ifX8R8G8B8, 0x12345678, 0xFF345678, 0xFF345678},
      {ifX1R5G5B5, 0xFC08, 0xFFFF0042, 0x7C08},
      {ifX4R4G4B4, 0xFF84, 0xFFFF8844, 0x0F84},
      {ifA8R8G8B8, 0x80FF8040, 0x80FF8040, 0x80FF8040},
      {ifA1R5G5B5, 0x8421, 0xFF080808, 0x8421},
      {ifA4R4G4B4, 0x8F84, 0x88FF8844, 0x8F84},
      {ifA8R2G3B3, 0x7FE2, 0x7FFF9249, 0x7FE2},
      {ifA2R2G2B2, 0x9C, 0xAA55FF00, 0x9C},
      {ifA8, 0x7F, 0x7FFFFFFF, 0x7F},
  };
  for (const auto& r : rows) {
    uint8_t src[8] = {};
    for (int i = 0; i < FormatBytes[r.Format]; ++i) src[i] = static_cast<uint8_t>(r.StoredValue >> (8 * i));
    // Two pixels, so the row step is exercised.
    for (int i = 0; i < FormatBytes[r.Format]; ++i) src[FormatBytes[r.Format] + i] = src[i];
    uint32_t argb[2] = {};
    UnpackRow(src, argb, 2, r.Format);
    EXPECT_EQ(argb[0], r.Argb) << r.Format;
    EXPECT_EQ(argb[1], r.Argb) << r.Format;
    EXPECT_EQ(UnpackPixel(src, r.Format), r.Argb) << r.Format;
    uint8_t out[8] = {};
    GetRowPacker(r.Format)(argb, out, 2);
    EXPECT_EQ(Stored(out, r.Format), r.Repacked) << r.Format;
    EXPECT_EQ(Stored(out + FormatBytes[r.Format], r.Format), r.Repacked) << r.Format;
  }
}

TEST(ImageFormatTest, ExhaustiveRoundTripOfSmallFormats) {
  for (int32_t f = 0; f <= 10; ++f) {
    // Four-byte formats would need 2^32 rounds. Leaving them out also keeps the shift in the mask
    // below 32 bits, beyond which it would be undefined.
    if (FormatBytes[f] > 2) continue;
    // Unused high bits do not survive the trip: X1R5G5B5 uses 15 bits, so its mask is 0x7FFF.
    const uint32_t mask = (1u << UsedBits(f)) - 1;
    const bool hasAlpha = (FormatLayout[f] >> 12) != 0;
    for (uint32_t v = 0; v < (1u << (8 * FormatBytes[f])); ++v) {
      const uint8_t src[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
      const uint32_t argb = UnpackPixel(src, f);
      if (!hasAlpha) {
        ASSERT_EQ(argb >> 24, 255u) << f << " " << v;
      }
      if (f == ifA1R5G5B5) {
        ASSERT_TRUE(argb >> 24 == 0 || argb >> 24 == 255);
      }
      if (f == ifA8) {
        ASSERT_EQ(argb & 0xFFFFFF, 0xFFFFFFu);
      }
      uint8_t out[2] = {};
      GetRowPacker(f)(&argb, out, 1);
      ASSERT_EQ(Stored(out, f), v & mask) << "format " << f << " value " << v;
    }
  }
}

TEST(ImageFormatTest, UnknownFormatsConvertNothing) {
  const uint8_t src[4] = {1, 2, 3, 4};
  uint32_t out[1] = {0x12345678};
  // An unknown format leaves the output as it was, so a caller has to check the format itself;
  // UnpackPixel returns 0 instead.
  UnpackRow(src, out, 1, ifUnknown);
  UnpackRow(src, out, 1, 200);
  EXPECT_EQ(out[0], 0x12345678u);
  EXPECT_EQ(UnpackPixel(src, 11), 0u);
}

TEST(ImageFormatTest, ColourHelpers) {
  EXPECT_EQ(SwapRedBlue(0x11223344), 0x11443322u);
  double a, b, c, d;
  ColorToFloats(0xFF800033, a, b, c, d);
  // The first float is the lowest byte and the last one the top byte, the same order FloatsToColor
  // takes.
  EXPECT_DOUBLE_EQ(a, 0x33 / 255.0);
  EXPECT_DOUBLE_EQ(d, 1.0);
  // Halves go to the even neighbour: 127.5 -> 128, 126.5 -> 126, 2.5 -> 2, 1.5 -> 2.
  EXPECT_EQ(FloatsToColor(127.5 / 255, 126.5 / 255, 2.5 / 255, 1.5 / 255), 0x0202'7E80u);
  EXPECT_EQ(FloatsToColor(-1, 2, 0, 1), 0xFF00FF00u) << "clamped to a byte";
  EXPECT_DOUBLE_EQ(SmoothRamp(0), 0.0);
  EXPECT_NEAR(SmoothRamp(0.5), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(SmoothRamp(1), 1.0);
}

TEST(ImageFormatTest, ColorKeyRow) {
  const uint32_t key = 0x00FF0000;  // ARGB red
  // Distance from the key decides alpha: 0 on the key, partial near it, 255 beyond. Tolerance 0
  // still has a narrow soft edge that ends between 6 and 7 steps of one channel. INT32_MIN is
  // included because it has no positive counterpart in 32 bits.
  const struct {
    uint32_t Pixel;
    int32_t Tolerance;
    int MinAlpha, MaxAlpha;
  } cases[] = {
      {0xFFFF0000, 0, 0, 0},        // the key itself
      {0x12F90000, 0, 1, 254},      // one channel off by 6: partial
      {0xFFF80000, 0, 255, 255},    // off by 7: beyond the tolerance
      {0x10123456, 0, 255, 255},    // far away; its own alpha is dropped
      {0xFFF00000, 10, 1, 254},     // off by 15, inside tolerance 10 (0.198)
      {0xFFF00000, -10, 1, 254},    // the sign does not matter
      {0xFFFF0000, INT32_MIN, 0, 0},
  };
  for (const auto& c : cases) {
    uint32_t out = 0;
    ColorKeyRow(&c.Pixel, &out, 1, c.Tolerance, key);
    EXPECT_EQ(out & 0xFFFFFF, c.Pixel & 0xFFFFFF) << std::hex << c.Pixel;
    EXPECT_GE(int(out >> 24), c.MinAlpha) << std::hex << c.Pixel;
    EXPECT_LE(int(out >> 24), c.MaxAlpha) << std::hex << c.Pixel;
  }
  uint32_t p10 = 0xFFF00000, m10 = 0xFFF00000;
  // Source and destination are the same pixel here, so the conversion has to work in place.
  ColorKeyRow(&p10, &p10, 1, 10, key);
  ColorKeyRow(&m10, &m10, 1, -10, key);
  EXPECT_EQ(p10, m10);
}

TBitmap32 Picture(int32_t w, int32_t h) {
  TBitmap32 b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(size_t(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.Pixels[size_t(y) * w + x] = 0xFF000000u | (uint32_t(x) << 8) | uint32_t(y);
  return b;
}

TEST(ImageFormatTest, TileBitmapLaysCellsOntoSheets) {
  const TBitmap32 src = Picture(100, 50);
  TBitmap32 dest;
  // 100 x 50 holds three whole cells in one row. Cell 2 starts at x 64 in the source and moves to
  // (0, 32), the second row of the sheet.
  ASSERT_TRUE(TileBitmap(dest, src, {64, 64}, {32, 32}, {32, 32}, false, 0, 0));
  ASSERT_EQ(dest.Width, 64);
  ASSERT_EQ(dest.Height, 64);
  auto at = [&](int x, int y) { return dest.Pixels[size_t(y) * 64 + x]; };
  EXPECT_EQ(at(0, 0), src.Pixels[0]);
  EXPECT_EQ(at(32 + 5, 7), src.Pixels[7 * 100 + 32 + 5]) << "cell 1 in slot 1";
  EXPECT_EQ(at(3, 32 + 4), src.Pixels[4 * 100 + 64 + 3]) << "cell 2 in slot 2";
  EXPECT_EQ(at(40, 40), 0u) << "the fourth slot stays transparent";

  // Seven cells on 64 x 64 sheets of four: two sheets.
  ASSERT_TRUE(TileBitmap(dest, Picture(7 * 32, 32), {64, 64}, {32, 32}, {32, 32}, false, 0, 0));
  EXPECT_EQ(dest.Height, 128);
  // Cell 6 is the third on the second sheet, so its slot starts at y 64 + 32 = 96. Pixel (2, 97)
  // comes from source x 6 * 32 + 2 = 194, y 1.
  EXPECT_EQ(dest.Pixels[size_t(64 + 32 + 1) * 64 + 2], (0xFF000000u | (uint32_t(6 * 32 + 2) << 8) | 1u));

  ASSERT_TRUE(TileBitmap(dest, Picture(20, 20), {64, 64}, {32, 32}, {32, 32}, false, 0, 0));
  // A picture smaller than one cell is not an error; the result is an empty bitmap.
  EXPECT_EQ(dest.Height, 0) << "no whole cell";
}

TEST(ImageFormatTest, TileBitmapRefusesCellsThatWouldDivideByZeroOrOverflow) {
  const TBitmap32 src = Picture(10, 10);
  TBitmap32 dest;
  // A size of 0 would be divided by, and 65 does not fit a 64 wide sheet, which leaves zero slots
  // per row to divide by later. Each size is tried in both cell arguments.
  const TPoint bad[] = {{0, 32}, {32, 0}, {65, 32}, {32, 65}, {-1, -1}};
  for (const TPoint& cell : bad) {
    EXPECT_FALSE(TileBitmap(dest, src, {64, 64}, cell, {32, 32}, false, 0, 0)) << cell.X << "x" << cell.Y;
    EXPECT_FALSE(TileBitmap(dest, src, {64, 64}, {32, 32}, cell, false, 0, 0)) << cell.X << "x" << cell.Y;
  }
  TBitmap32 lying;  // claims more pixels than it holds
  lying.Width = 1000;
  lying.Height = 1000;
  // The pixel vector is empty although the size says 1000 x 1000, so the length must be checked
  // before any pixel is read.
  EXPECT_FALSE(TileBitmap(dest, lying, {64, 64}, {1, 1}, {1, 1}, false, 0, 0));
}

TEST(ImageFormatTest, TileBitmapColourKeyAndBitmapFills) {
  TBitmap32 src;
  src.Width = 2;
  src.Height = 1;
  src.Pixels = {0xFFFF0000, 0xFF00FF00};  // ARGB red, green
  TBitmap32 dest;
  ASSERT_TRUE(TileBitmap(dest, src, {2, 1}, {2, 1}, {2, 1}, true, 0x000000FF, 0));  // canvas-word red
  // The canvas word 0x000000FF matches ARGB red once red and blue are swapped; the keyed pixel
  // loses its alpha but keeps its colour.
  EXPECT_EQ(dest.Pixels[0], 0x00FF0000u);
  EXPECT_EQ(dest.Pixels[1], 0xFF00FF00u);
  FillBitmap(dest, 0x80112233);
  // FillBitmap swaps red and blue and keeps the alpha: 0x80112233 is stored as 0x80332211.
  // MakeBitmapOpaque then changes only the top byte.
  EXPECT_EQ(dest.Pixels[1], 0x80332211u);
  MakeBitmapOpaque(dest);
  EXPECT_EQ(dest.Pixels[0], 0xFF332211u);
}

}  // namespace
