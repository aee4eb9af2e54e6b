/*
 * Lays frames out as patterns on one or more textures of equal size, packs them into the bytes of
 * an image record, and reads such a record's header back. CutFrames slices a picture into frames,
 * CompleteGeometry settles the sizes and counts from the entry and the number of frames, and
 * EncodeImageRecord draws and packs the frames by that geometry. A size or count that doesn't fit
 * throws TDataError through Check, while DecodeImageHeader answers with false.
 */
#include "ImageRecord.h"

#include <string>

#include "DataError.h"
#include "assets/AssetDb.h"
#include "assets/ImageFormat.h"
#include "assets/RecordWriter.h"
#include "assets/Stream.h"

namespace {

void Check(bool Ok, const std::string& What) {
  if (!Ok) throw TDataError(What);
}

std::string SizeText(TSize2 S) { return std::to_string(S.W) + "x" + std::to_string(S.H); }

}  // namespace

// Each default builds on values settled above it, so the order of the steps matters: pattern size,
// pattern count, texture size, texture count.
TImageGeometry CompleteGeometry(const TImageEntry& E, TSize2 Visible, int32_t FramesAvailable) {
  TImageGeometry G;
  G.Format = E.Format;
  G.Visible = Visible;
  G.Pattern = E.Pattern.W > 0 ? E.Pattern : Visible;
  Check(G.Pattern.W >= G.Visible.W && G.Pattern.H >= G.Visible.H,
        "pattern " + SizeText(G.Pattern) + " is smaller than the visible size " + SizeText(G.Visible));
  G.PatternCount = E.PatternCount > 0 ? E.PatternCount : FramesAvailable;
  Check(G.PatternCount >= 1, "the picture holds no whole frame of " + SizeText(G.Visible));
  Check(G.PatternCount <= FramesAvailable, std::to_string(G.PatternCount) + " patterns asked for, the picture holds " +
                                               std::to_string(FramesAvailable) + " frames of " + SizeText(G.Visible));
  if (E.Texture.W > 0) {
    G.Texture = E.Texture;
  } else {
    // Multiplied in 64 bits so the product can't overflow before it is checked: 16 patterns of 512
    // give 8192 and pass, 17 give 8704 and are refused.
    int64_t W = int64_t(G.Pattern.W) * G.PatternCount;
    Check(W <= 8192, "give a texture size: all patterns in one row would be " + std::to_string(W) + " wide");
    G.Texture = {static_cast<int32_t>(W), G.Pattern.H};
  }
  // Must come before the division below, since a texture smaller than a pattern would hold none.
  Check(G.Texture.W >= G.Pattern.W && G.Texture.H >= G.Pattern.H,
        "texture " + SizeText(G.Texture) + " is smaller than the pattern " + SizeText(G.Pattern));
  int32_t PerTexture = G.PatternsPerTexture();
  // Rounds up: 10 patterns at 4 per texture need (10 + 3) / 4 = 3. A larger TextureCount is
  // accepted, and the surplus textures get no pattern.
  int32_t Needed = (G.PatternCount + PerTexture - 1) / PerTexture;
  G.TextureCount = E.TextureCount > 0 ? E.TextureCount : Needed;
  Check(G.TextureCount >= Needed, std::to_string(G.PatternCount) + " patterns need " + std::to_string(Needed) +
                                      " textures of " + SizeText(G.Texture) + ", " +
                                      std::to_string(G.TextureCount) + " given");
  uint64_t Bytes = uint64_t(G.Texture.W) * G.Texture.H * G.TextureCount * uint64_t(FormatBytes[G.Format]) + ImageRecordHeaderSize;
  Check(Bytes <= MaxRecordSize, "the image would take " + std::to_string(Bytes) + " bytes, more than a record holds");
  return G;
}

std::vector<TRaster> CutFrames(const TRaster& Picture, TSize2 Visible) {
  std::vector<TRaster> Frames;
  if (Visible.W < 1 || Visible.H < 1) return Frames;
  // Whole frames only: a picture 100 wide cut at 32 gives 3 columns and the last 4 pixels are
  // dropped. Frames are numbered along each row, then downwards.
  int32_t Cols = Picture.Width / Visible.W, Rows = Picture.Height / Visible.H;
  for (int32_t R = 0; R < Rows; ++R)
    for (int32_t C = 0; C < Cols; ++C) {
      TRaster F(Visible.W, Visible.H);
      for (int32_t Y = 0; Y < Visible.H; ++Y)
        for (int32_t X = 0; X < Visible.W; ++X) F.At(X, Y) = Picture.At(C * Visible.W + X, R * Visible.H + Y);
      Frames.push_back(std::move(F));
    }
  return Frames;
}

std::vector<uint8_t> EncodeImageRecord(const TImageGeometry& G, const std::vector<TRaster>& Frames) {
  Check(G.Format >= 0 && G.Format <= 10, "pixel format " + std::to_string(G.Format) + " does not exist");
  Check(static_cast<int32_t>(Frames.size()) >= G.PatternCount, "fewer frames than patterns");
  const int32_t PerRow = G.PatternsPerRow(), PerTexture = G.PatternsPerTexture();
  // Centres the frame in its pattern. An odd difference leaves the extra texel at the right or
  // bottom: 35 against 32 gives 1 before and 2 after.
  const int32_t OffX = (G.Pattern.W - G.Visible.W) / 2, OffY = (G.Pattern.H - G.Visible.H) / 2;

  // The textures as ARGB, one under the other.
  TRaster Sheet(G.Texture.W, G.Texture.H * G.TextureCount);
  for (int32_t I = 0; I < G.PatternCount; ++I) {
    const TRaster& F = Frames[static_cast<size_t>(I)];
    Check(F.Width == G.Visible.W && F.Height == G.Visible.H, "frame " + std::to_string(I) + " has the wrong size");
    // With 128x64 textures and 32x32 patterns, 4 fit in a row and 8 in a texture; pattern 13 then
    // has T = 1 and Q = 5, and lands at X0 = 32, Y0 = 64 + 32 = 96 before the offsets.
    int32_t T = I / PerTexture, Q = I % PerTexture;
    int32_t X0 = (Q % PerRow) * G.Pattern.W + OffX;
    int32_t Y0 = T * G.Texture.H + (Q / PerRow) * G.Pattern.H + OffY;
    for (int32_t Y = 0; Y < F.Height; ++Y)
      for (int32_t X = 0; X < F.Width; ++X) Sheet.At(X0 + X, Y0 + Y) = F.At(X, Y);
  }

  const size_t RowBytes = static_cast<size_t>(G.Texture.W) * static_cast<size_t>(FormatBytes[G.Format]);
  std::vector<uint8_t> Rows(RowBytes * static_cast<size_t>(Sheet.Height));
  TRowPacker Pack = GetRowPacker(G.Format);
  Check(Pack != nullptr, "pixel format " + std::to_string(G.Format) + " has no packer");
  // The sheet is exactly one texture wide, so packing it row by row stores each texture in one
  // piece, in order.
  for (int32_t Y = 0; Y < Sheet.Height; ++Y)
    Pack(&Sheet.Pixels[static_cast<size_t>(Y) * Sheet.Width], Rows.data() + RowBytes * static_cast<size_t>(Y),
         Sheet.Width);

  TImageRecordHeader H;
  H.PixelFormat = static_cast<uint8_t>(G.Format);
  H.PatternWidth = G.Pattern.W;
  H.PatternHeight = G.Pattern.H;
  H.VisibleWidth = G.Visible.W;
  H.VisibleHeight = G.Visible.H;
  H.PatternCount = G.PatternCount;
  H.TextureWidth = G.Texture.W;
  H.TextureHeight = G.Texture.H;
  H.TextureCount = G.TextureCount;
  return BuildImageRecord(H, Rows);
}

bool DecodeImageHeader(const uint8_t* Data, size_t Size, TImageGeometry& G) {
  // Only the length is checked; the fields are returned as stored, and G stays untouched on false.
  // The one-byte format puts the 32-bit fields at odd offsets, from 1 to 29.
  if (Size < ImageRecordHeaderSize) return false;
  G.Format = Data[0];
  auto I32 = [Data](size_t Off) { return static_cast<int32_t>(GetLE32(Data + Off)); };
  G.Pattern = {I32(1), I32(5)};
  G.Visible = {I32(9), I32(13)};
  G.PatternCount = I32(17);
  G.Texture = {I32(21), I32(25)};
  G.TextureCount = I32(29);
  return true;
}
