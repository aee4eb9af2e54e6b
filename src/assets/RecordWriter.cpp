/*
 * Builds records in memory by appending fields in a fixed order, integers as four little-endian
 * bytes; a loader has to read them in the same order.
 */
#include "assets/RecordWriter.h"

#include "assets/Stream.h"

std::vector<uint8_t> BuildImageRecord(const TImageRecordHeader& Header, const std::vector<uint8_t>& Rows) {
  TMemoryStream m;
  WriteStreamByte(m, Header.PixelFormat);
  // Eight integers after the format byte: 1 + 8 * 4 = 33 bytes.
  for (int32_t v : {Header.PatternWidth, Header.PatternHeight, Header.VisibleWidth, Header.VisibleHeight,
                    Header.PatternCount, Header.TextureWidth, Header.TextureHeight, Header.TextureCount})
    WriteStreamInteger(m, v);
  m.WriteExact(Rows.data(), Rows.size());
  return std::move(m.Data());
}

std::vector<uint8_t> BuildFontRecord(uint8_t FirstChar, int32_t GlyphSpacing, const std::vector<TGlyphSize>& Glyphs,
                                     const std::vector<uint8_t>& ImageRecord) {
  TMemoryStream m;
  WriteStreamInteger(m, FirstChar);
  WriteStreamInteger(m, GlyphSpacing);
  WriteStreamInteger(m, 0);
  WriteStreamInteger(m, static_cast<int32_t>(Glyphs.size()));
  for (const TGlyphSize& g : Glyphs) {
    WriteStreamInteger(m, g.Width);
    WriteStreamInteger(m, g.Height);
  }
  // The image record starts after 16 bytes plus 8 per glyph, so at offset 40 with three glyphs.
  m.WriteExact(ImageRecord.data(), ImageRecord.size());
  return std::move(m.Data());
}
