// Pixel formats of image records and textures, and row conversion between them through 32-bit
// ARGB (alpha bits 24-31, red 16-23, green 8-15, blue 0-7; in memory B, G, R, A). Also the colour
// key and the sheet layout that turn a picture into texture-sized pages.
#pragma once

#include <array>
#include <cstdint>

#include "world/geometry/Geometry.h"

struct TBitmap32;

enum TImageFormat : uint8_t {
  ifR2G3B3 = 0,
  ifR5G6B5 = 1,
  ifX8R8G8B8 = 2,
  ifX1R5G5B5 = 3,
  ifX4R4G4B4 = 4,
  ifA8R8G8B8 = 5,
  ifA1R5G5B5 = 6,
  ifA4R4G4B4 = 7,
  ifA8R2G3B3 = 8,
  ifA2R2G2B2 = 9,
  ifA8 = 10,
  ifUnknown = 11,
};

constexpr int32_t ImageFormatCount = 12;

// Bytes per pixel, by format index.
extern const int32_t FormatBytes[ImageFormatCount];
// Channel widths as four nibbles from the lowest: blue, green, red, alpha.
extern const uint16_t FormatLayout[ImageFormatCount];
// Row w expands a w-bit field to 8 bits (rounded); row 0 is 255 throughout.
extern const std::array<std::array<uint8_t, 256>, 9> ChannelExpand;

// True for 0..10: the formats that can be read and written.
bool IsKnownImageFormat(int32_t Format);

// Writes Count pixels of one format from Count ARGB pixels. Packing keeps the top bits.
using TRowPacker = void (*)(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackR2G3B3(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackR5G6B5(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackX8R8G8B8(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackX1R5G5B5(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackX4R4G4B4(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackA8R8G8B8(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackA1R5G5B5(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackA4R4G4B4(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackA8R2G3B3(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackA2R2G2B2(const uint32_t* Src, uint8_t* Dest, int32_t Count);
void PackA8(const uint32_t* Src, uint8_t* Dest, int32_t Count);

// nullptr for ifUnknown and anything above 10.
TRowPacker GetRowPacker(int32_t Format);

// ARGB of one stored pixel; 0 for a format that cannot be read.
uint32_t UnpackPixel(const uint8_t* Src, int32_t Format);
// Count pixels of Format to ARGB; does nothing for a format that cannot be read.
void UnpackRow(const uint8_t* Src, uint32_t* Dest, int32_t Count, int32_t Format);
// ifA8 to ARGB: white with the stored alpha.
void UnpackA8(const uint8_t* Src, uint32_t* Dest, int32_t Count);

// Exchanges bits 0-7 and 16-23: ARGB to canvas colour word and back.
uint32_t SwapRedBlue(uint32_t Color);
// Each byte from the lowest, divided by 255.
void ColorToFloats(uint32_t Color, double& C0, double& C1, double& C2, double& C3);
// Each value times 255, rounded half to even, clamped to a byte, packed from the lowest byte.
uint32_t FloatsToColor(double C0, double C1, double C2, double C3);
double SmoothRamp(double X);
// ARGB row to ARGB row, with alpha from the distance of each colour to KeyColor (ARGB).
void ColorKeyRow(const uint32_t* Src, uint32_t* Dest, int32_t Count, int32_t Tolerance, uint32_t KeyColor);

// Every pixel := SwapRedBlue(Color); Color is a canvas colour word.
void FillBitmap(TBitmap32& Bitmap, TColorWord Color);
// Alpha of every pixel := 255.
void MakeBitmapOpaque(TBitmap32& Bitmap);
// Lays the SourceCell-sized cells of Source out, row by row, onto TextureSize sheets stacked in
// Dest (SheetCell slots each, transparent where unused). KeyColor is a canvas colour word. False
// (Dest untouched) unless both cells are at least 1 and no larger than the texture, or when the
// sheets would be unreasonably large.
bool TileBitmap(TBitmap32& Dest, const TBitmap32& Source, TPoint TextureSize, TPoint SourceCell, TPoint SheetCell,
                bool UseColorKey, TColorWord KeyColor, int32_t Tolerance);
