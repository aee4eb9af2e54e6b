// Images: equal textures cut into a grid of patterns with a visible area centred in each, loaded
// from image records of the archives or from picture files; and the list the game finds them in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GfxDevice.h"
#include "platform/GfxTexture.h"
#include "world/geometry/Geometry.h"

class TAssetDb;
class TGfxImages;
class TStream;
struct TBitmap32;

class TGfxImage : public TDXMultiTexture {
 public:
  explicit TGfxImage(TGfxDevice* Device);
  ~TGfxImage() override;

  // The lookup key of the image list; renaming an image that is in a list changes that list.
  const std::string& Name() const { return FName; }
  void SetName(std::string Value);

  TGfxQuality Quality() const { return FQuality; }
  TAlphaLevel AlphaLevel() const { return FAlphaLevel; }
  int32_t PatternsPerRow() const { return FPatternsPerRow; }
  int32_t PatternsPerColumn() const { return FPatternsPerColumn; }
  int32_t PatternsPerTexture() const { return FPatternsPerTexture; }
  TPoint VisibleSize() const { return FVisibleSize; }
  TPoint PatternSize() const { return FPatternSize; }
  int32_t PatternCount() const { return FPatternCount; }

  // These three act only in state none.
  void SetQuality(TGfxQuality Value);
  void SetAlphaLevel(TAlphaLevel Value);
  void SetPatternCount(int32_t Value);
  // Index 0: visible size (at any time); 1: pattern size (state none only); others nothing.
  void SetImageSize(int32_t Index, TPoint Size);

  // Fills in the defaults (texture size for pattern and visible sizes, all slots for the count,
  // which is also kept within the slots that exist) and checks that everything fits.
  bool ComputeLayout();

  // One image record from the stream's position. False leaves no textures.
  bool LoadFromStream(TStream& Stream);
  bool LoadFromAssetDb(std::string_view Key, TAssetDb& Archive);
  // Texture size and a pattern size of 1..texture size must be set first. KeyColor is a canvas word.
  bool LoadFromBitmap(const TBitmap32& Bitmap, bool UseColorKey, TColorWord KeyColor, int32_t Tolerance);
  bool LoadFromFile(const std::string& FileName, bool UseColorKey, TColorWord KeyColor, int32_t Tolerance);

  // Stored rows of format S can go into a texture of format T unchanged.
  static bool CanCopyRows(int32_t StoredFormat, int32_t TextureFormat);

  bool SelectPattern(const TPatternRef& Ref, TQuad& TexCoords, int32_t& TextureIndex) const override;
  TVec2 DrawSize() const override;

 protected:
  bool Prepare() override;
  // Where the loaders get texture memory; tests put a fake pitch or a failing lock here.
  virtual bool LockTextureRows(int32_t Index, uint8_t*& Bits, int32_t& Pitch, int32_t& Format);
  virtual void UnlockTextureRows(int32_t Index);

 private:
  friend class TGfxImages;
  bool FillFromStream(TStream& Stream, int32_t StoredFormat);

  std::string FName = "[unnamed]";
  TGfxImages* FList = nullptr;  // the list holding the image, if any
  TGfxQuality FQuality = TGfxQuality::aqHigh;
  TAlphaLevel FAlphaLevel = TAlphaLevel::alFull;
  int32_t FPatternsPerRow = 0;
  int32_t FPatternsPerColumn = 0;
  int32_t FPatternsPerTexture = 0;
  TPoint FVisibleSize;
  TPoint FPatternSize;
  int32_t FPatternCount = 0;
};

using TImageAssetDbLoadEvent =
    std::function<void(TGfxImages* Sender, const std::string& Key, int32_t Index, bool& Accept, std::string& Name,
                       TGfxQuality& Quality, TAlphaLevel& AlphaLevel)>;

class TGfxImages : public TGfxDeviceSubscriber {
 public:
  explicit TGfxImages(TGfxDevice* Device);
  ~TGfxImages() override;

  // Given to every image the list creates (the game keeps it off).
  bool MipMappping = false;
  TImageAssetDbLoadEvent OnAssetDbLoad;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  TGfxImage* Items(int32_t Index) const;  // nullptr out of range
  TGfxImage* Add();
  int32_t IndexOf(const TGfxImage* Image) const;
  void Delete(int32_t Index);
  void Clear();

  // 257 frees every image; 258 and 259 keep them (textures survive a reset).
  void HandleNotice(int32_t Code) override;

  bool AddFromAssetDb(std::string_view Key, TAssetDb& Archive, TGfxQuality Quality, TAlphaLevel AlphaLevel);
  // Every image record in table order; stops at the first failure, keeping what loaded before.
  bool LoadFromAssetDb(TAssetDb& Archive);

  // First image whose name equals Name ignoring A-Z case; nullptr when none.
  TGfxImage* FindImage(std::string_view Name) const;
  // A new value whenever an image is added, deleted or renamed, unique over all lists: what was
  // found by name is still what FindImage would find while it stays the same.
  uint64_t Generation() const { return FGeneration; }
  TGfxImage* Image(std::string_view Name) const { return FindImage(Name); }

 protected:
  // Makes the images the list holds; tests hand out images with fake texture memory.
  virtual std::unique_ptr<TGfxImage> NewImage();

 private:
  friend class TGfxImage;
  void Changed();

  std::vector<std::unique_ptr<TGfxImage>> FItems;
  uint64_t FGeneration = 0;
};
