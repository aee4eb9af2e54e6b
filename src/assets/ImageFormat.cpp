/*
 * Converts rows of pixels between the stored formats and 32-bit ARGB, and lays the cells of a
 * picture out on texture-sized sheets. Reading is driven by tables: a format's layout word gives
 * the channel widths, and the expansion table turns a field of that width into a byte. Writing
 * uses one packer per format, picked by GetRowPacker. The tables and the packer list are indexed
 * by format number, so a change to the enum order has to be made in all of them. TileBitmap copies
 * rows as they are or sends them through the colour key, which works on floats with red first.
 */
#include "assets/ImageFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/Picture.h"

namespace {

// Evaluated at compile time, so the table is ready before any static initialiser could read it.
// Row 0 stands for an absent channel: reading 255 there makes formats without alpha opaque and
// alpha-only formats white.
constexpr std::array<std::array<uint8_t, 256>, 9> MakeChannelExpand() {
  std::array<std::array<uint8_t, 256>, 9> t{};
  for (int w = 0; w <= 8; ++w) {
    const int top = (1 << w) - 1;
    for (int v = 0; v < 256; ++v) {
      if (w == 0 || v > top)
        t[w][v] = 255;
      else  // round(v * 255 / top); no exact halves occur
        t[w][v] = static_cast<uint8_t>((v * 255 * 2 + top) / (2 * top));
    }
  }
  return t;
}

inline uint32_t A(uint32_t p) { return p >> 24; }
inline uint32_t R(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t G(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t B(uint32_t p) { return p & 0xFF; }

// Stores the low byte first on any host, and byte by byte, so d need not be aligned.
inline void Put16(uint8_t* d, uint32_t v) {
  d[0] = static_cast<uint8_t>(v);
  d[1] = static_cast<uint8_t>(v >> 8);
}

// Red has only two bits here, green and blue three. 0xFFFF8040 gives 2 | 4 << 3 | 3 << 6 = 0xE2.
inline uint32_t Pack332(uint32_t p) { return (B(p) >> 5) | ((G(p) >> 5) << 3) | ((R(p) >> 6) << 6); }
inline uint32_t Pack555(uint32_t p) { return (B(p) >> 3) | ((G(p) >> 3) << 5) | ((R(p) >> 3) << 10); }
inline uint32_t Pack444(uint32_t p) { return (B(p) >> 4) | ((G(p) >> 4) << 4) | ((R(p) >> 4) << 8); }

}  // namespace

const int32_t FormatBytes[ImageFormatCount] = {1, 2, 4, 2, 2, 4, 2, 2, 2, 1, 1, 0};
// 0x0565 reads from the right as blue 5, green 6, red 5, alpha 0. The widths may add up to less
// than the pixel holds, as in 0x0555; the bits left over at the top are ignored on reading.
const uint16_t FormatLayout[ImageFormatCount] = {0x0233, 0x0565, 0x0888, 0x0555, 0x0444, 0x8888,
                                                 0x1555, 0x4444, 0x8233, 0x2222, 0x8000, 0x0000};
const std::array<std::array<uint8_t, 256>, 9> ChannelExpand = MakeChannelExpand();

bool IsKnownImageFormat(int32_t Format) { return Format >= 0 && Format <= 10; }

void PackR2G3B3(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) Dest[i] = static_cast<uint8_t>(Pack332(Src[i]));
}

void PackR5G6B5(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) {
    const uint32_t p = Src[i];
    // Green keeps six bits, one more than the others, so Pack555 cannot be used: 0xFFFF8000
    // becomes 31 << 11 | 32 << 5 = 0xFC00.
    Put16(Dest + 2 * i, (B(p) >> 3) | ((G(p) >> 2) << 5) | ((R(p) >> 3) << 11));
  }
}

void PackX8R8G8B8(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) {
    // The unused byte is written as 255 whatever the source alpha was, so the same bytes read as
    // ARGB are opaque.
    const uint32_t p = Src[i] | 0xFF000000u;
    std::memcpy(Dest + 4 * i, &p, 4);  // little-endian host: B, G, R, A
  }
}

void PackX1R5G5B5(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) Put16(Dest + 2 * i, Pack555(Src[i]));
}

void PackX4R4G4B4(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) Put16(Dest + 2 * i, Pack444(Src[i]));
}

void PackA8R8G8B8(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  // A negative Count would turn into a huge size in the cast, so it must not reach memcpy.
  if (Count > 0) std::memcpy(Dest, Src, 4 * static_cast<size_t>(Count));
}

void PackA1R5G5B5(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  // Alpha is cut to its top bit: 127 is stored as 0, 128 as 1.
  for (int32_t i = 0; i < Count; ++i) Put16(Dest + 2 * i, Pack555(Src[i]) | ((A(Src[i]) >> 7) << 15));
}

void PackA4R4G4B4(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) Put16(Dest + 2 * i, Pack444(Src[i]) | ((A(Src[i]) >> 4) << 12));
}

void PackA8R2G3B3(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) Put16(Dest + 2 * i, Pack332(Src[i]) | (A(Src[i]) << 8));
}

void PackA2R2G2B2(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) {
    const uint32_t p = Src[i];
    Dest[i] = static_cast<uint8_t>((B(p) >> 6) | ((G(p) >> 6) << 2) | ((R(p) >> 6) << 4) | ((A(p) >> 6) << 6));
  }
}

void PackA8(const uint32_t* Src, uint8_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) Dest[i] = static_cast<uint8_t>(A(Src[i]));
}

TRowPacker GetRowPacker(int32_t Format) {
  static constexpr TRowPacker Packers[11] = {PackR2G3B3,   PackR5G6B5,   PackX8R8G8B8, PackX1R5G5B5,
                                             PackX4R4G4B4, PackA8R8G8B8, PackA1R5G5B5, PackA4R4G4B4,
                                             PackA8R2G3B3, PackA2R2G2B2, PackA8};
  return IsKnownImageFormat(Format) ? Packers[Format] : nullptr;
}

// Joins the pixel's bytes lowest first, then peels the channels off the low end, shifting v down
// by each width. With layout 0x1555, 0xFC00 gives blue 0, green 0, red 31 and alpha 1, which
// expand to 0xFFFF0000.
uint32_t UnpackPixel(const uint8_t* Src, int32_t Format) {
  if (!IsKnownImageFormat(Format)) return 0;
  uint32_t v = 0;
  for (int32_t i = 0; i < FormatBytes[Format]; ++i) v |= static_cast<uint32_t>(Src[i]) << (8 * i);
  uint32_t layout = FormatLayout[Format];
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) {  // blue, green, red, alpha
    const uint32_t w = layout & 0xF;
    layout >>= 4;
    // The mask keeps the index within the part of the row that holds scaled values; for width 0
    // the index does not matter.
    const uint32_t field = w ? (v & ((1u << w) - 1)) : 0;
    v = w < 32 ? v >> w : 0;
    out |= static_cast<uint32_t>(ChannelExpand[w][field]) << (8 * c);
  }
  return out;
}

void UnpackRow(const uint8_t* Src, uint32_t* Dest, int32_t Count, int32_t Format) {
  if (!IsKnownImageFormat(Format)) return;
  // These cases are shortcuts that give the same pixels as UnpackPixel; the remaining formats go
  // through it one pixel at a time.
  switch (Format) {
    case ifA8R8G8B8:
      if (Count > 0) std::memcpy(Dest, Src, 4 * static_cast<size_t>(Count));
      return;
    case ifX8R8G8B8:
      for (int32_t i = 0; i < Count; ++i) {
        uint32_t p;
        std::memcpy(&p, Src + 4 * i, 4);
        Dest[i] = p | 0xFF000000u;
      }
      return;
    case ifA8:
      UnpackA8(Src, Dest, Count);
      return;
    default:
      break;
  }
  const int32_t step = FormatBytes[Format];
  for (int32_t i = 0; i < Count; ++i) Dest[i] = UnpackPixel(Src + static_cast<size_t>(i) * step, Format);
}

void UnpackA8(const uint8_t* Src, uint32_t* Dest, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) Dest[i] = (static_cast<uint32_t>(Src[i]) << 24) | 0x00FFFFFFu;
}

// Green and alpha stay in place, and a second call undoes the first: 0xFF102030 becomes
// 0xFF302010.
uint32_t SwapRedBlue(uint32_t Color) {
  return (Color & 0xFF00FF00u) | ((Color & 0xFFu) << 16) | ((Color >> 16) & 0xFFu);
}

void ColorToFloats(uint32_t Color, double& C0, double& C1, double& C2, double& C3) {
  C0 = (Color & 0xFF) / 255.0;
  C1 = ((Color >> 8) & 0xFF) / 255.0;
  C2 = ((Color >> 16) & 0xFF) / 255.0;
  C3 = (Color >> 24) / 255.0;
}

uint32_t FloatsToColor(double C0, double C1, double C2, double C3) {
  const double c[4] = {C0, C1, C2, C3};
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    int32_t v = RoundEven(c[i] * 255.0);
    // Clamping each value before the shift keeps an out-of-range channel from spilling into its
    // neighbours.
    v = v < 0 ? 0 : (v > 255 ? 255 : v);
    out |= static_cast<uint32_t>(v) << (8 * i);
  }
  return out;
}

// Half a sine wave: 0 at X = 0, 0.5 in the middle, 1 at X = 1, flat at both ends. Beyond 1 it
// falls again, so callers keep X within 0..1.
double SmoothRamp(double X) {
  const double pi = 3.14159265358979323846;
  return (std::sin(pi * X - pi / 2) + 1.0) / 2.0;
}

// The source alpha plays no part: pixels farther from the key than t become opaque, nearer ones
// fade along SmoothRamp down to 0 at the key itself. The constant 0.025 keeps the division by t
// valid at Tolerance 0 and still fades near matches: one channel off by 6 (6 / 255 = 0.0235) is
// affected, off by 7 (0.0275) is not.
void ColorKeyRow(const uint32_t* Src, uint32_t* Dest, int32_t Count, int32_t Tolerance, uint32_t KeyColor) {
  double kr, kg, kb, ka;
  ColorToFloats(SwapRedBlue(KeyColor), kr, kg, kb, ka);
  // |INT_MIN| taken in double: no overflow.
  const double t = std::fabs(static_cast<double>(Tolerance)) / 57.73502692 + 0.025;
  for (int32_t i = 0; i < Count; ++i) {
    double r, g, b, a;
    ColorToFloats(SwapRedBlue(Src[i]), r, g, b, a);
    const double d = std::sqrt((r - kr) * (r - kr) + (g - kg) * (g - kg) + (b - kb) * (b - kb));
    a = 1.0;
    if (d <= t) a = SmoothRamp(d / t);
    Dest[i] = SwapRedBlue(FloatsToColor(r, g, b, a));
  }
}

void FillBitmap(TBitmap32& Bitmap, TColorWord Color) {
  std::fill(Bitmap.Pixels.begin(), Bitmap.Pixels.end(), SwapRedBlue(Color));
}

void MakeBitmapOpaque(TBitmap32& Bitmap) {
  for (uint32_t& p : Bitmap.Pixels) p |= 0xFF000000u;
}

bool TileBitmap(TBitmap32& Dest, const TBitmap32& Source, TPoint TextureSize, TPoint SourceCell, TPoint SheetCell,
                bool UseColorKey, TColorWord KeyColor, int32_t Tolerance) {
  const int64_t tw = TextureSize.X, th = TextureSize.Y;
  const int64_t sw = SourceCell.X, sh = SourceCell.Y, cw = SheetCell.X, ch = SheetCell.Y;
  // Cells of 0 or larger than the texture would divide by zero below; picture sizes come from
  // a user-editable file.
  if (tw < 1 || th < 1 || sw < 1 || sh < 1 || cw < 1 || ch < 1 || sw > tw || sh > th || cw > tw || ch > th)
    return false;
  // The row pointers below are computed from Width and Height alone, so the pixel array has to
  // hold at least that many.
  if (Source.Width < 0 || Source.Height < 0 ||
      Source.Pixels.size() < static_cast<uint64_t>(Source.Width) * static_cast<uint64_t>(Source.Height))
    return false;
  // Whole cells only: a strip at the right or bottom narrower than a cell is dropped. A 320 x 256
  // source with 64 x 64 cells has 5 columns and 20 cells; 256 x 256 sheets with 64 x 64 slots take
  // 16 each, so 2 sheets are needed.
  const int64_t cols = Source.Width / sw;
  const int64_t cells = cols * (Source.Height / sh);
  const int64_t perRow = tw / cw;
  const int64_t perSheet = perRow * (th / ch);
  const int64_t sheets = (cells + perSheet - 1) / perSheet;
  constexpr int64_t MaxSheetPixels = int64_t(1) << 28;
  // Checked before allocating. The first test bounds sheets * th to 31 bits, so the second product
  // fits in 64. A source without a whole cell passes with 0 sheets and leaves Dest with height 0.
  if (sheets * th > INT32_MAX || sheets * th * tw > MaxSheetPixels) return false;
  Dest.Width = static_cast<int32_t>(tw);
  Dest.Height = static_cast<int32_t>(sheets * th);
  // Dest must not be the same object as Source, because its pixels are replaced before the cells
  // are copied.
  Dest.Pixels.assign(static_cast<size_t>(sheets * th * tw), 0);
  const uint32_t key = SwapRedBlue(KeyColor);
  for (int64_t i = 0; i < cells; ++i) {
    // In the example above, cell 17 goes to sheet 1, slot 1: it is read from (128, 192) and
    // written to (64, 256).
    const int64_t sheet = i / perSheet, k = i % perSheet;
    const int64_t destX = (k % perRow) * cw, destY = (k / perRow) * ch + sheet * th;
    const int64_t srcX = (i % cols) * sw, srcY = (i / cols) * sh;
    // A source cell larger than its slot is cut at the slot's texture edges.
    const int64_t width = std::min(sw, tw - destX);
    // Stops at the end of the cell's own sheet, so nothing runs into the next sheet or past Dest.
    // Where a source cell overhangs its slot inside the sheet, cells laid later overwrite the
    // overhang.
    const int64_t lines = std::min(sh, (sheet + 1) * th - destY);
    for (int64_t j = 0; j < lines; ++j) {
      const uint32_t* src = Source.Pixels.data() + (srcY + j) * Source.Width + srcX;
      uint32_t* dst = Dest.Pixels.data() + (destY + j) * tw + destX;
      if (UseColorKey)
        ColorKeyRow(src, dst, static_cast<int32_t>(width), Tolerance, key);
      else
        std::copy(src, src + width, dst);
    }
  }
  return true;
}
