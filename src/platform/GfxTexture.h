// The multi-texture base of every image: a set of equal ARGB textures created on the device.
#pragma once

#include <cstdint>
#include <vector>

#include "world/geometry/Geometry.h"

struct SDL_Texture;
class TGfxDevice;

enum class TTextureState : uint8_t { tsNone, tsReady, tsLost, tsFailed };
enum class TGfxQuality : uint8_t { aqLow, aqMedium, aqHigh };
enum class TAlphaLevel : uint8_t { alNone, alMask, alFull };

// Index of the texture pixel format as an image format number (ifA8R8G8B8 = 5).
constexpr int32_t TextureImageFormat = 5;

class TDXMultiTexture {
 public:
  explicit TDXMultiTexture(TGfxDevice* Device);
  virtual ~TDXMultiTexture();
  TDXMultiTexture(const TDXMultiTexture&) = delete;
  TDXMultiTexture& operator=(const TDXMultiTexture&) = delete;

  // These act only in state none.
  void SetSize(int32_t Width, int32_t Height);
  void SetMipMapping(bool Value);
  void SetTextureCount(int32_t Count);  // negative counts become 0

  int32_t TextureWidth() const { return FWidth; }
  int32_t TextureHeight() const { return FHeight; }
  int32_t TextureCount() const { return FCount; }
  bool MipMapping() const { return FMipMapping; }
  TTextureState State() const { return FState; }
  int32_t TextureFormat() const { return FFormat; }
  void SetTextureFormat(int32_t Format) { FFormat = Format; }

  // To ready: Prepare, then create the textures; the state stays none when either fails.
  // Back to none: the textures are released.
  bool SetState(TTextureState State);

  // Write access to texture Index: first row, pitch in bytes and the pixel format index.
  bool LockTexture(int32_t Index, uint8_t*& Bits, int32_t& Pitch, int32_t& Format);
  void UnlockTexture(int32_t Index);
  // The device texture to draw with (nullptr when not ready or out of range).
  SDL_Texture* BindTexture(int32_t Index) const;

  // Always the 32-bit format with full alpha; returns false when no format is available.
  static bool ChooseTextureFormat(TGfxQuality Quality, TAlphaLevel AlphaLevel, int32_t& Format);
  static int32_t TextureFormatToPixelFormat(int32_t Format) { return Format; }

  // What the canvas asks of an image when it draws one of its patterns.
  virtual bool SelectPattern(const TPatternRef& Ref, TQuad& TexCoords, int32_t& TextureIndex) const;
  // The drawn size of a pattern (an image's visible size).
  virtual TVec2 DrawSize() const { return Vec2(FWidth, FHeight); }

  // Applies linear or nearest filtering to every live texture (the canvas's Antialias) and to
  // those created later.
  static void SetAllFiltering(bool Linear);
  static bool AllFiltering();
  // Releases the textures of every image on Device (it is going away); they return to none.
  static void ReleaseAllOf(const TGfxDevice* Device);
  // Grows whenever texture pixels may have been written, a texture went away or the filtering
  // changed: anything made from textures before then is stale.
  static uint64_t ContentSerial();

  TGfxDevice* Device() const { return FDevice; }

 protected:
  // Called before the textures are created; false stops the creation.
  virtual bool Prepare() { return true; }

 private:
  TGfxDevice* FDevice;
  int32_t FWidth = 256;
  int32_t FHeight = 256;
  int32_t FCount = 1;
  bool FMipMapping = true;
  int32_t FFormat = TextureImageFormat;
  TTextureState FState = TTextureState::tsNone;
  std::vector<SDL_Texture*> FTextures;
};
