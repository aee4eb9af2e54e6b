/*
 * Loads bitmap fonts from asset records, then draws or measures 8-bit text with them. A font is
 * filled once from a stream: first character, spacing, glyph sizes, then one image holding the
 * glyph patterns. Drawing turns bytes into patterns and sends quads to the canvas of the owning
 * list. Measuring repeats the same walk over tags and bytes without needing a canvas, so the two
 * loops must change together. The list owns its fonts and frees them when the device is finalized,
 * which ends the life of the pointers it handed out.
 */
#include "assets/GfxFont.h"

#include <algorithm>
#include <stdexcept>

#include "assets/AssetDb.h"
#include "assets/LookupMisses.h"
#include "assets/RecordLoading.h"
#include "assets/Stream.h"
#include "platform/GfxCanvas.h"

namespace {

// "$" or "x" and eight hexadecimal digits, either case; anything else does not parse.
bool ParseTagColor(std::string_view Nine, TColorWord& Value) {
  // Only the length is tested here; TagAt has already matched the leading character, so parsing
  // starts at index 1.
  if (Nine.size() != 9) return false;
  uint32_t v = 0;
  for (size_t i = 1; i < 9; ++i) {
    const char c = Nine[i];
    uint32_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      d = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      d = static_cast<uint32_t>(c - 'A' + 10);
    else
      return false;
    v = (v << 4) | d;
  }
  // Stored only after all eight digits parse, so a malformed tag leaves the caller's colour as it
  // was. "$80FF0000" gives 0x80FF0000.
  Value = v;
  return true;
}

// A tag needs its ten characters and at least one more after them.
bool TagAt(std::string_view Text, size_t I, char First, char Second) {
  // "#$80FF0000A" is a tag in front of A; without the A the same ten characters are handled as
  // plain text. The extra character also keeps Text[i] in range after the caller has skipped ten.
  return I + 11 <= Text.size() && Text[I] == First && Text[I + 1] == Second;
}

// Alpha from a fraction, kept within a byte whatever the property holds.
uint32_t AlphaByte(double Fraction255) { return static_cast<uint32_t>(std::clamp(RoundEven(Fraction255), 0, 255)); }

bool Has(TFontStylesFx Style, TFontStyleFx S) { return (Style & FontStyle(S)) != 0; }

}  // namespace

TGfxFont::TGfxFont(TGfxFonts* Owner) : FOwner(Owner) {}

TGfxFont::~TGfxFont() { Unload(); }

void TGfxFont::Unload() {
  // Glyph sizes and count stay until a later load overwrites them; drawing and measuring test
  // FLoaded before using them.
  FImage.reset();
  FLoaded = false;
}

bool TGfxFont::LoadFromAssetDb(std::string_view Key, TAssetDb& Archive, TGfxQuality Quality, TAlphaLevel AlphaLevel) {
  if (FLoaded) return false;
  if (!Archive.Update()) return false;
  const int32_t index = Archive.IndexOf(Key);
  if (index < 0 || Archive.RecordType(index) != rtFont) return false;
  TMemoryStream m;
  if (!Archive.ReadStream(Key, m)) return false;
  m.Seek(0);
  return LoadFromStream(m, Quality, AlphaLevel);
}

bool TGfxFont::LoadFromStream(TStream& Stream, TGfxQuality Quality, TAlphaLevel AlphaLevel) {
  if (FLoaded) return false;
  int32_t first = 0, unused = 0, count = 0;
  if (!ReadStreamInteger(Stream, first)) return false;
  // Only the low byte counts: a stored 288 (0x120) gives 32.
  FFirstChar = static_cast<uint8_t>(first & 0xFF);
  // The value read into unused has to be consumed, or the glyph count would be taken from the
  // wrong place in the stream.
  if (!ReadStreamInteger(Stream, FGlyphSpacing) || !ReadStreamInteger(Stream, unused) ||
      !ReadStreamInteger(Stream, count))
    return false;
  // The count sizes an array: it must fit the bytes that are there.
  if (count < 0 || static_cast<uint64_t>(count) > Stream.Remaining() / 8) return false;
  FGlyphCount = count;
  FGlyphSizes.assign(static_cast<size_t>(count), TGlyphSize{});
  for (TGlyphSize& g : FGlyphSizes)
    if (!ReadStreamInteger(Stream, g.Width) || !ReadStreamInteger(Stream, g.Height)) return false;
  FImage = FOwner ? FOwner->NewGlyphImage() : std::make_unique<TGfxImage>(nullptr);
  // Quality and alpha level must go in before the image loads, because its setters ignore them
  // once the state has left tsNone.
  FImage->SetQuality(Quality);
  FImage->SetAlphaLevel(AlphaLevel);
  FImage->SetMipMapping(true);
  if (!FImage->LoadFromStream(Stream)) FImage.reset();
  FLoaded = FImage != nullptr;
  return FLoaded;
}

void TGfxFont::TextOut(std::string_view Text, double X, double Y, TColorWord Color) {
  TextOutEx(Text, X, Y, Color, Color, 1284);
}

void TGfxFont::TextOutEx(std::string_view Text, double X, double Y, TColorWord Color1, TColorWord Color2,
                         TDrawEffect DrawFx) {
  // An unloaded font draws nothing and returns before the owner checks, so only a loaded one can
  // throw here.
  if (!FLoaded || !FImage) return;
  if (!FOwner) throw std::runtime_error("TGfxFont: Unassigned Owner property.");
  TGfxCanvas* canvas = FOwner->Canvas;
  if (!canvas) throw std::runtime_error("TGfxFont: Unassigned Owner.Canvas property.");
  TCornerColors colors = CornerColors4(Color1, Color1, Color2, Color2);
  double penX = X;
  const int32_t vw = FImage->VisibleSize().X;
  const int32_t vh = FImage->VisibleSize().Y;
  const bool bold = Has(Style, feBold);
  for (size_t i = 0; i < Text.size(); ++i) {
    if (TextTags) {
      if (TagAt(Text, i, '#', '$')) {
        // The nine characters from i + 1 are the second tag character and the digits. Adding ten
        // puts i on the character after the tag, which the later checks and the glyph look-up then
        // use in this same pass.
        ParseTagColor(Text.substr(i + 1, 9), Color1);
        colors = CornerColors4(Color1, Color1, Color2, Color2);
        i += 10;
      }
      if (TagAt(Text, i, '&', '$')) {
        ParseTagColor(Text.substr(i + 1, 9), Color2);
        colors = CornerColors4(Color1, Color1, Color2, Color2);
        i += 10;
      }
      if (TagAt(Text, i, '0', 'x')) {
        ParseTagColor(Text.substr(i + 1, 9), Color2);  // unparsed: the present bottom colour
        Color1 = Color2;
        colors = CornerColors4(Color1, Color1, Color2, Color2);
        i += 10;
      }
    }
    // Bytes, unsigned: codes of 128 and above are glyphs like any other.
    const int32_t g = static_cast<int32_t>(static_cast<uint8_t>(Text[i])) - FFirstChar;
    // With FFirstChar 32, 'A' (65) is glyph 33 and byte 10 is negative. A byte without a glyph
    // draws nothing and advances by a share of the visible width: vw 20 with the default
    // BlankSpacing 0.3 gives 6, before Interleave and Scale.
    if (g < 0 || g >= FGlyphCount) {
      penX += (vw * BlankSpacing + Interleave) * Scale;
      continue;
    }
    // Only the quad is rounded; penX keeps its fraction, so rounding errors do not add up along
    // the text.
    TQuad q = QuadFromBoundsScaled(RoundEven(penX), RoundEven(Y), vw, vh, Scale);
    // Corners 0 and 1 are the top pair, 2 and 3 the bottom pair. Each pair moves by vw / 8 in
    // opposite directions: with vw 16 the top ends 4 units right of the bottom. The shear does not
    // follow Scale.
    if (Has(Style, feItalic)) {
      const double shear = vw / 8.0;
      for (int c : {0, 1}) q.P[c].X = static_cast<float>(RoundEven(q.P[c].X + shear));
      for (int c : {2, 3}) q.P[c].X = static_cast<float>(RoundEven(q.P[c].X - shear));
    }
    const TPatternRef ref = PatternRefOf(g);
    // The shadow goes out first so that the glyph covers it. Its alpha comes from ShadowIntensity
    // alone, not from the text colours.
    if (Has(Style, feShadow)) {
      const double d = Scale * ShadowDistance;
      const TColorWord shade = (AlphaByte(ShadowIntensity * 255.0) << 24) | (ShadowColor & 0x00FFFFFFu);
      canvas->DrawTexturedQuad(FImage.get(), OffsetQuad(q, Vec2((bold ? 3.0 : 2.0) * d, 2.0 * d)), DrawFx, ref,
                               CornerColorsOf(shade));
    }
    const bool emboss = Has(Style, feEmboss);
    // Moves the glyph up and left by one; the relief below is offset by (1, 1) from there, which
    // puts it back at the unshifted place, on top of the glyph.
    if (emboss) q = OffsetQuad(q, Vec2(-1, -1));
    canvas->DrawTexturedQuad(FImage.get(), q, DrawFx, ref, colors);
    if (bold) {
      canvas->DrawTexturedQuad(FImage.get(), OffsetQuad(q, Vec2(-1, 0)), DrawFx, ref, colors);
      canvas->DrawTexturedQuad(FImage.get(), OffsetQuad(q, Vec2(1, 0)), DrawFx, ref, colors);
    }
    if (emboss) {
      // The default EmbossStrength 0.8 gives alpha 204, or 133 when bold, where three overlapping
      // copies of the relief are drawn.
      const uint32_t e = AlphaByte(bold ? EmbossStrength * 255.0 * 0.65 : EmbossStrength * 255.0);
      const TCornerColors relief = CornerColorsOf((e << 24) | (EmbossColor & 0x00FFFFFFu));
      canvas->DrawTexturedQuad(FImage.get(), OffsetQuad(q, Vec2(1, 1)), DrawFx, ref, relief);
      if (bold) {
        canvas->DrawTexturedQuad(FImage.get(), OffsetQuad(q, Vec2(0, 1)), DrawFx, ref, relief);
        canvas->DrawTexturedQuad(FImage.get(), OffsetQuad(q, Vec2(2, 1)), DrawFx, ref, relief);
      }
    }
    // Summed in double: widths and spacing from the record may be anything.
    penX += (double(FGlyphSizes[static_cast<size_t>(g)].Width) + FGlyphSpacing + Interleave) * Scale;
  }
}

// Width sums the same advances as TextOutEx, including the spacing after the last glyph. Height is
// the tallest glyph met, so text made only of bytes without a glyph has a width but height 0.
void TGfxFont::TextExtent(std::string_view Text, float& Width, float& Height) const {
  Width = 0.0f;
  Height = 0.0f;
  if (!FLoaded || !FImage) return;
  const int32_t vw = FImage->VisibleSize().X;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (TextTags) {
      if (TagAt(Text, i, '#', '$')) i += 10;
      if (TagAt(Text, i, '&', '$')) i += 10;
      if (TagAt(Text, i, '0', 'x')) i += 10;
    }
    const int32_t g = static_cast<int32_t>(static_cast<uint8_t>(Text[i])) - FFirstChar;
    if (g < 0 || g >= FGlyphCount) {
      Width = static_cast<float>(Width + (vw * BlankSpacing + Interleave) * Scale);
      continue;
    }
    const TGlyphSize& s = FGlyphSizes[static_cast<size_t>(g)];
    Width = static_cast<float>(Width + (double(s.Width) + FGlyphSpacing + Interleave) * Scale);
    Height = std::max(Height, static_cast<float>(s.Height * Scale));
  }
}

double TGfxFont::TextWidth(std::string_view Text) const {
  float w, h;
  TextExtent(Text, w, h);
  return w;
}

double TGfxFont::TextHeight(std::string_view Text) const {
  float w, h;
  TextExtent(Text, w, h);
  return h;
}

TGfxFonts::TGfxFonts(TGfxDevice* Device) : TGfxDeviceSubscriber(Device) {}

TGfxFonts::~TGfxFonts() { Clear(); }

TGfxFont* TGfxFonts::Items(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[static_cast<size_t>(Index)].get();
}

std::string TGfxFonts::NextFontName() {
  // Counter 7 gives "Font07" and 100 gives "Font100"; the padding never shortens a longer number.
  std::string digits = std::to_string(FNameCounter++);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return "Font" + digits;
}

TGfxFont* TGfxFonts::Add() {
  auto font = std::make_unique<TGfxFont>(this);
  font->Name = NextFontName();
  FItems.push_back(std::move(font));
  return FItems.back().get();
}

void TGfxFonts::Clear() { FItems.clear(); }

void TGfxFonts::HandleNotice(int32_t Code) {
  if (Code == msgDeviceFinalize) Clear();
}

TGfxFont* TGfxFonts::FindFont(std::string_view Name) const {
  // Names need not be unique: the first match in list order wins, ignoring ASCII case.
  for (const auto& font : FItems)
    if (SameTextAscii(font->Name, Name)) return font.get();
  CountLookupMiss(TLookupKind::lkFont, Name);
  return nullptr;
}

std::unique_ptr<TGfxImage> TGfxFonts::NewGlyphImage() { return std::make_unique<TGfxImage>(PublisherDevice()); }

bool TGfxFonts::LoadFromAssetDb(TAssetDb& Archive) {
  return LoadRecordsOfType(Archive, rtFont, this, OnAssetDbLoad,
                           [&](const std::string& Key, const std::string& Name, TGfxQuality Quality, TAlphaLevel Alpha) {
                             TGfxFont* font = Add();
                             // A font that fails stays listed under its counter name.
                             if (!font->LoadFromAssetDb(Key, Archive, Quality, Alpha)) return false;
                             // The name is replaced only after a successful load. Add has advanced
                             // the counter either way, so counter names may have gaps.
                             font->Name = Name;
                             return true;
                           });
}
