// Picture files (BMP, TGA, JPEG, PNG) read into a plain 32-bit bitmap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels as 32-bit values 0xAARRGGBB (a 32-bit Windows bitmap: blue in the low byte), top row
// first, Width per row.
struct TBitmap32 {
  int32_t Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
};

// The widest and highest picture taken: a larger one is refused as soon as it is decoded.
inline constexpr int32_t MaxPictureSide = 4096;

// The file's type comes from its extension (.bmp, .tga, .jpg/.jpeg, .png); the name is a game
// path. Pictures without alpha come out opaque. False on any failure, with Out left empty.
bool LoadPictureFile(const std::string& FileName, TBitmap32& Out);
