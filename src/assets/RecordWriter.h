// Writers of the record contents the game's loaders read: image records (TGfxImage::LoadFromStream)
// and font records (TGfxFont::LoadFromStream). Used by the data builder, the tests and the fuzz seeds.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/GfxFont.h"

struct TImageRecordHeader {
  uint8_t PixelFormat = 5;  // a TImageFormat
  int32_t PatternWidth = 0, PatternHeight = 0;  // below 1: the texture size
  int32_t VisibleWidth = 0, VisibleHeight = 0;  // below 1: the texture size
  int32_t PatternCount = 0;                     // below 1: every slot
  int32_t TextureWidth = 256, TextureHeight = 256;
  int32_t TextureCount = 1;
};

constexpr size_t ImageRecordHeaderSize = 33;

// The 33-byte header, then Rows as they are: TextureCount x TextureHeight rows of TextureWidth
// pixels of PixelFormat, texture after texture, top row first, no padding.
std::vector<uint8_t> BuildImageRecord(const TImageRecordHeader& Header, const std::vector<uint8_t>& Rows);

// First character, glyph spacing, 4 unused bytes (0), the glyph count and sizes, then the image record.
std::vector<uint8_t> BuildFontRecord(uint8_t FirstChar, int32_t GlyphSpacing, const std::vector<TGlyphSize>& Glyphs,
                                     const std::vector<uint8_t>& ImageRecord);
