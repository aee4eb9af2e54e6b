#include "FontRecord.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "DataError.h"
#include "Raster.h"
#include "assets/RecordWriter.h"
#include "assets/Stream.h"

namespace {

struct TLibraryFree {
  void operator()(FT_Library L) const { FT_Done_FreeType(L); }
};
struct TFaceFree {
  void operator()(FT_Face F) const { FT_Done_Face(F); }
};

struct TCoverage {
  int32_t Left = 0, Top = 0, Width = 0, Rows = 0;
  std::vector<uint8_t> Alpha;
  int32_t Advance = 0;
};

// Latin-1 control codes have no glyph; they get an empty, zero-width one.
bool IsControl(int32_t Code) { return Code < 32 || (Code >= 127 && Code < 160); }

uint8_t Channel(uint32_t C, int Shift) { return static_cast<uint8_t>((C >> Shift) & 255); }

// Mixes A and B by T / Span in integers, so the result never depends on float rounding.
uint32_t Mix(uint32_t A, uint32_t B, int32_t T, int32_t Span) {
  uint32_t Out = 0;
  for (int Shift = 0; Shift < 32; Shift += 8) {
    int32_t CA = Channel(A, Shift), CB = Channel(B, Shift);
    int32_t V = Span > 0 ? (CA * (Span - T) + CB * T + Span / 2) / Span : CA;
    Out |= static_cast<uint32_t>(V) << Shift;
  }
  return Out;
}

// Straight-alpha "Fill over Under"; both colours carry their alpha already scaled by coverage.
uint32_t Over(uint32_t Fill, uint32_t Under) {
  int32_t FA = Channel(Fill, 24), UA = Channel(Under, 24);
  int32_t OutA255 = FA * 255 + UA * (255 - FA);  // alpha scaled by 255
  if (OutA255 == 0) return 0;
  uint32_t Out = static_cast<uint32_t>((OutA255 + 127) / 255) << 24;
  for (int Shift = 0; Shift < 24; Shift += 8) {
    int64_t Num = int64_t(Channel(Fill, Shift)) * FA * 255 + int64_t(Channel(Under, Shift)) * UA * (255 - FA);
    Out |= static_cast<uint32_t>((Num + OutA255 / 2) / OutA255) << Shift;
  }
  return Out;
}

uint32_t WithAlpha(uint32_t C, int32_t Coverage) {
  uint32_t A = (Channel(C, 24) * static_cast<uint32_t>(Coverage) + 127) / 255;
  return (C & 0x00FFFFFFu) | (A << 24);
}

}  // namespace

TRenderedFont RenderFont(const TFontEntry& E) {
  FT_Library Lib = nullptr;
  if (FT_Init_FreeType(&Lib)) throw TDataError("FreeType cannot start");
  std::unique_ptr<FT_LibraryRec_, TLibraryFree> LibGuard(Lib);
  FT_Face Face = nullptr;
  RequireSource(E.Face);
  if (FT_New_Face(Lib, E.Face.c_str(), 0, &Face)) throw TDataError(E.Face.string() + ": not a readable font face");
  std::unique_ptr<FT_FaceRec_, TFaceFree> FaceGuard(Face);
  if (FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(E.PixelSize)))
    throw TDataError(E.Face.string() + ": cannot be set to " + std::to_string(E.PixelSize) + " pixels");

  std::vector<TCoverage> Cov;
  int32_t Ascent = static_cast<int32_t>((Face->size->metrics.ascender + 63) >> 6);
  int32_t Descent = static_cast<int32_t>((-Face->size->metrics.descender + 63) >> 6);
  for (int32_t Code = E.First; Code <= E.Last; ++Code) {
    TCoverage C;
    FT_UInt Index = IsControl(Code) ? 0 : FT_Get_Char_Index(Face, static_cast<FT_ULong>(Code));
    if (Index != 0) {
      if (FT_Load_Glyph(Face, Index, FT_LOAD_DEFAULT))
        throw TDataError(E.Face.string() + ": glyph of character " + std::to_string(Code) + " cannot be drawn");
      // Text centred on an odd width starts half-way between two pixels, and the game rounds
      // each glyph's place, halves to even: with advances of both parities neighbours then round
      // apart or together and a gap shrinks or grows by a pixel. So every advance (with the
      // spacing) is the even number of pixels nearest the face's own advance, and the glyph is
      // centred in what that adds or takes away.
      const double Own = static_cast<double>(Face->glyph->linearHoriAdvance) / 65536.0 + E.GlyphSpacing;
      const double Even = 2.0 * std::round(Own / 2.0);
      C.Advance = static_cast<int32_t>(Even) - E.GlyphSpacing;
      if (Face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Translate(&Face->glyph->outline, std::lround((Even - Own) / 2.0 * 64.0), 0);
      if (FT_Render_Glyph(Face->glyph, FT_RENDER_MODE_NORMAL))
        throw TDataError(E.Face.string() + ": glyph of character " + std::to_string(Code) + " cannot be drawn");
      const FT_Bitmap& B = Face->glyph->bitmap;
      C.Left = Face->glyph->bitmap_left;
      C.Top = Face->glyph->bitmap_top;
      C.Width = static_cast<int32_t>(B.width);
      C.Rows = static_cast<int32_t>(B.rows);
      C.Alpha.resize(static_cast<size_t>(C.Width) * C.Rows);
      for (int32_t Y = 0; Y < C.Rows; ++Y)
        for (int32_t X = 0; X < C.Width; ++X)
          C.Alpha[static_cast<size_t>(Y) * C.Width + X] = B.buffer[Y * B.pitch + X];
      if (C.Width > 0 && C.Rows > 0) {
        Ascent = std::max(Ascent, C.Top);
        Descent = std::max(Descent, C.Rows - C.Top);
      }
    }
    Cov.push_back(std::move(C));
  }

  // One cell for all glyphs: as wide as the widest, as high as the tallest reach above and below
  // the baseline. Ink left of the pen (a few italic or j-like tails) is cut.
  const int32_t O = E.OutlineWidth;
  TRenderedFont F;
  F.Visible = {1, Ascent + Descent + 2 * O};
  for (const TCoverage& C : Cov) F.Visible.W = std::max({F.Visible.W, C.Advance, O + C.Left + C.Width + O});

  // The fill runs from its top colour at the capitals' top to its bottom colour at the baseline.
  int32_t CapHeight = Ascent;
  if (E.First <= 'H' && E.Last >= 'H' && Cov[size_t('H' - E.First)].Rows > 0) CapHeight = Cov[size_t('H' - E.First)].Top;
  const int32_t FillTop = O + Ascent - CapHeight;

  const int32_t H = F.Visible.H;
  for (const TCoverage& C : Cov) {
    TRaster Fill(F.Visible.W, H);  // coverage in the alpha byte only
    for (int32_t Y = 0; Y < C.Rows; ++Y)
      for (int32_t X = 0; X < C.Width; ++X) {
        int32_t DX = O + C.Left + X, DY = O + Ascent - C.Top + Y;
        if (DX >= 0 && DX < Fill.Width && DY >= 0 && DY < Fill.Height)
          Fill.At(DX, DY) = C.Alpha[static_cast<size_t>(Y) * C.Width + X];
      }
    TRaster G(F.Visible.W, H);
    for (int32_t Y = 0; Y < H; ++Y) {
      uint32_t Color = Mix(E.TopColor, E.BottomColor, std::clamp(Y - FillTop, 0, CapHeight), CapHeight);
      for (int32_t X = 0; X < G.Width; ++X) {
        uint32_t Px = WithAlpha(Color, static_cast<int32_t>(Fill.At(X, Y)));
        if (O > 0) {
          // The outline is the coverage spread over a disc of radius O.
          uint32_t Spread = 0;
          for (int32_t DY = -O; DY <= O; ++DY)
            for (int32_t DX = -O; DX <= O; ++DX) {
              int32_t SX = X + DX, SY = Y + DY;
              if (DX * DX + DY * DY > O * O || SX < 0 || SY < 0 || SX >= G.Width || SY >= H) continue;
              Spread = std::max(Spread, Fill.At(SX, SY));
            }
          Px = Over(Px, WithAlpha(E.OutlineColor, static_cast<int32_t>(Spread)));
        }
        G.At(X, Y) = Px;
      }
    }
    F.Sizes.push_back({C.Advance, H});
    F.Glyphs.push_back(std::move(G));
  }
  return F;
}

std::vector<uint8_t> EncodeFontRecord(const TFontEntry& E, const TRenderedFont& F) {
  const int32_t Count = static_cast<int32_t>(F.Glyphs.size());
  // Each glyph in a cell one texel larger all round, so filtering never bleeds a neighbour in.
  TImageGeometry G;
  G.Format = E.Format;
  G.Visible = F.Visible;
  G.Pattern = {F.Visible.W + 2, F.Visible.H + 2};
  G.PatternCount = Count;
  if (G.Pattern.W > E.TextureWidth)
    throw TDataError("glyphs of " + std::to_string(G.Pattern.W) + " pixels do not fit a texture " +
                     std::to_string(E.TextureWidth) + " wide");
  int32_t PerRow = E.TextureWidth / G.Pattern.W;
  int32_t Rows = (Count + PerRow - 1) / PerRow;
  G.Texture = {E.TextureWidth, std::max(1, Rows) * G.Pattern.H};
  G.TextureCount = 1;

  return BuildFontRecord(static_cast<uint8_t>(E.First), E.GlyphSpacing, F.Sizes, EncodeImageRecord(G, F.Glyphs));
}

bool DecodeFontHeader(const uint8_t* Data, size_t Size, int32_t& FirstChar, std::vector<TGlyphSize>& Sizes,
                      size_t& ImageOffset) {
  if (Size < 16) return false;
  FirstChar = static_cast<int32_t>(Data[0]);
  int32_t Count = static_cast<int32_t>(GetLE32(Data + 12));
  if (Count < 0 || static_cast<uint64_t>(Count) > (Size - 16) / 8) return false;
  Sizes.resize(static_cast<size_t>(Count));
  for (int32_t I = 0; I < Count; ++I) {
    const uint8_t* P = Data + 16 + size_t(I) * 8;
    Sizes[static_cast<size_t>(I)] = {static_cast<int32_t>(GetLE32(P)), static_cast<int32_t>(GetLE32(P + 4))};
  }
  ImageOffset = 16 + size_t(Count) * 8;
  return true;
}
