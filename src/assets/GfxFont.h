// Bitmap fonts: glyph sizes and one image whose pattern i is the glyph of character FirstChar + i.
// Text is 8-bit (bytes, not UTF-8) and may carry colour tags; drawing goes to the owner's canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/GfxImage.h"
#include "platform/GfxDevice.h"
#include "world/geometry/Geometry.h"

class TAssetDb;
class TStream;
class TGfxCanvas;
class TGfxFonts;

enum TFontStyleFx : uint8_t { feBold = 0, feItalic = 1, feShadow = 2, feEmboss = 3 };
// A set of TFontStyleFx: bit n is style n.
using TFontStylesFx = uint8_t;
constexpr TFontStylesFx FontStyle(TFontStyleFx S) { return static_cast<TFontStylesFx>(1u << S); }

struct TGlyphSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

class TGfxFont {
 public:
  explicit TGfxFont(TGfxFonts* Owner);
  ~TGfxFont();
  TGfxFont(const TGfxFont&) = delete;
  TGfxFont& operator=(const TGfxFont&) = delete;

  TFontStylesFx Style = 0;
  double Scale = 1.0;
  bool TextTags = true;
  double Interleave = 0.0;
  double ShadowIntensity = 0.5;
  TColorWord ShadowColor = 0;
  double ShadowDistance = 1.0;
  double EmbossStrength = 0.8;
  TColorWord EmbossColor = 0;
  double BlankSpacing = 0.3;
  std::string Name;

  TGfxFonts* Owner() const { return FOwner; }
  const std::vector<TGlyphSize>& GlyphSizes() const { return FGlyphSizes; }
  TGfxImage* Image() const { return FImage.get(); }
  int32_t GlyphSpacing() const { return FGlyphSpacing; }
  bool Loaded() const { return FLoaded; }
  uint8_t FirstChar() const { return FFirstChar; }
  int32_t GlyphCount() const { return FGlyphCount; }

  // A loaded font refuses a second load.
  bool LoadFromAssetDb(std::string_view Key, TAssetDb& Archive, TGfxQuality Quality, TAlphaLevel AlphaLevel);
  // One font record from the stream's position.
  bool LoadFromStream(TStream& Stream, TGfxQuality Quality, TAlphaLevel AlphaLevel);
  void Unload();

  // Color1 colours the top corners of every glyph, Color2 the bottom ones (canvas colour words).
  // Throws std::runtime_error when the font has no owner or the owner no canvas.
  void TextOutEx(std::string_view Text, double X, double Y, TColorWord Color1, TColorWord Color2,
                 TDrawEffect DrawFx);
  void TextOut(std::string_view Text, double X, double Y, TColorWord Color);
  void TextExtent(std::string_view Text, float& Width, float& Height) const;
  double TextWidth(std::string_view Text) const;
  double TextHeight(std::string_view Text) const;

 private:
  TGfxFonts* FOwner;
  std::vector<TGlyphSize> FGlyphSizes;
  std::unique_ptr<TGfxImage> FImage;
  int32_t FGlyphSpacing = 0;
  bool FLoaded = false;
  uint8_t FFirstChar = 32;
  int32_t FGlyphCount = 0;
};

using TFontAssetDbLoadEvent =
    std::function<void(TGfxFonts* Sender, const std::string& Key, int32_t Index, bool& Accept, std::string& Name,
                       TGfxQuality& Quality, TAlphaLevel& AlphaLevel)>;

class TGfxFonts : public TGfxDeviceSubscriber {
 public:
  explicit TGfxFonts(TGfxDevice* Device);
  ~TGfxFonts() override;

  // The canvas every font of the list draws on; the main window sets and clears it.
  TGfxCanvas* Canvas = nullptr;
  TFontAssetDbLoadEvent OnAssetDbLoad;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TGfxFont* Items(int32_t Index) const;  // nullptr out of range
  // A new font named by NextFontName.
  TGfxFont* Add();
  // "Font" and the counter with at least two digits; the counter is never reset.
  std::string NextFontName();
  void Clear();
  // 257 frees every font.
  void HandleNotice(int32_t Code) override;
  TGfxFont* FindFont(std::string_view Name) const;
  // Every font record in table order; stops at the first failure. A failed font stays listed.
  bool LoadFromAssetDb(TAssetDb& Archive);

  // Makes the glyph image of a font (mipmapping on); tests hand out images with fake textures.
  virtual std::unique_ptr<TGfxImage> NewGlyphImage();

 private:
  std::vector<std::unique_ptr<TGfxFont>> FItems;
  int32_t FNameCounter = 0;
};
