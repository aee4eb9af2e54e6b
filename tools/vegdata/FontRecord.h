// Rasterises a TrueType face into a font record: first character, glyph spacing, a reserved
// word, the glyph count, Width and Height per glyph, then the glyph image (pattern i = glyph i).
#pragma once

#include <cstdint>
#include <vector>

#include "ImageRecord.h"
#include "assets/GfxFont.h"
#include "Manifest.h"
#include "Raster.h"


struct TRenderedFont {
  std::vector<TGlyphSize> Sizes;  // Width: pen advance; Height: the line height
  std::vector<TRaster> Glyphs;  // each of the visible size, pen origin at its left edge
  TSize2 Visible;
};

// Throws TDataError when the face cannot be read.
TRenderedFont RenderFont(const TFontEntry& E);
std::vector<uint8_t> EncodeFontRecord(const TFontEntry& E, const TRenderedFont& F);

// The glyph table of a font record (for listing); false when it does not fit the data.
bool DecodeFontHeader(const uint8_t* Data, size_t Size, int32_t& FirstChar, std::vector<TGlyphSize>& Sizes,
                      size_t& ImageOffset);
