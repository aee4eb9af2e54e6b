/*
 * Holds sheets of equal-sized patterns in one or more textures, loads them from records or
 * bitmaps, and works out the texture coordinates for drawing a pattern. A load starts in state
 * tsNone: sizes and texture count are set first, the image then moves to tsReady, and its textures
 * are locked and filled row by row; failure after that step returns it to tsNone. The list owns
 * its images, carries them through device loss and recovery, and takes a new generation number
 * whenever its contents or a name change.
 */
#include "assets/GfxImage.h"

#include <algorithm>
#include <limits>

#include "assets/AssetDb.h"
#include "assets/ImageFormat.h"
#include "assets/LookupMisses.h"
#include "assets/RecordLoading.h"
#include "assets/Stream.h"
#include "platform/Picture.h"

namespace {

// Generations are drawn from one count, so a list made where another one was never repeats one.
uint64_t NextGeneration() {
  // The first value handed out is 1, so 0 is never a generation.
  static uint64_t Last = 0;
  return ++Last;
}

int32_t ClampToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

TGfxImage::TGfxImage(TGfxDevice* Device) : TDXMultiTexture(Device) {}

TGfxImage::~TGfxImage() = default;

void TGfxImage::SetName(std::string Value) {
  FName = std::move(Value);
  // A rename can change what FindImage returns, so the list must take a new generation. Images
  // made outside a list's Add, such as a font's glyph image, are not linked to a list here.
  if (FList) FList->Changed();
}

void TGfxImage::SetQuality(TGfxQuality Value) {
  // Ignored without notice once the image has left tsNone, because the texture format is chosen
  // from this value. The alpha level and pattern count are guarded the same way.
  if (State() == TTextureState::tsNone) FQuality = Value;
}

void TGfxImage::SetAlphaLevel(TAlphaLevel Value) {
  if (State() == TTextureState::tsNone) FAlphaLevel = Value;
}

void TGfxImage::SetPatternCount(int32_t Value) {
  if (State() == TTextureState::tsNone) FPatternCount = Value;
}

// Index 0 is the visible size and may change at any time; index 1 is the pattern size, on which
// the computed layout depends, so it is fixed outside tsNone. Other indexes do nothing.
void TGfxImage::SetImageSize(int32_t Index, TPoint Size) {
  if (Index == 0)
    FVisibleSize = Size;
  else if (Index == 1 && State() == TTextureState::tsNone)
    FPatternSize = Size;
}

bool TGfxImage::ComputeLayout() {
  const int32_t tw = TextureWidth();
  const int32_t th = TextureHeight();
  if (FPatternSize.X < 1) FPatternSize.X = tw;
  if (FPatternSize.Y < 1) FPatternSize.Y = th;
  // The visible default is the texture size, not the pattern size.
  if (FVisibleSize.X < 1) FVisibleSize.X = tw;
  if (FVisibleSize.Y < 1) FVisibleSize.Y = th;
  // The rule is visible size <= pattern size <= texture size on both axes. It also ensures that
  // the divisions below have a positive divisor and give at least 1.
  if (tw < 1 || th < 1 || tw < FPatternSize.X || th < FPatternSize.Y || FPatternSize.X < FVisibleSize.X ||
      FPatternSize.Y < FVisibleSize.Y)
    return false;
  // A 256x128 texture with 64x64 patterns holds 4 per row and 2 per column, so 8 per texture and
  // 24 in three textures. Pixels left over at the right or bottom edge belong to no pattern.
  FPatternsPerRow = tw / FPatternSize.X;
  FPatternsPerColumn = th / FPatternSize.Y;
  const int64_t perTexture = int64_t(FPatternsPerRow) * FPatternsPerColumn;
  FPatternsPerTexture = ClampToInt32(perTexture);
  // A count beyond the slots that exist would point the canvas at a texture that is not there.
  const int32_t capacity = ClampToInt32(perTexture * TextureCount());
  // A count below 1 means all the slots. With no textures the capacity is 0, and SelectPattern
  // then refuses every request.
  if (FPatternCount < 1 || FPatternCount > capacity) FPatternCount = capacity;
  return true;
}

bool TGfxImage::Prepare() {
  if (!ComputeLayout()) return false;
  int32_t format = 0;
  if (!ChooseTextureFormat(FQuality, FAlphaLevel, format)) return false;
  SetTextureFormat(format);
  return true;
}

bool TGfxImage::LockTextureRows(int32_t Index, uint8_t*& Bits, int32_t& Pitch, int32_t& Format) {
  return LockTexture(Index, Bits, Pitch, Format);
}

void TGfxImage::UnlockTextureRows(int32_t Index) { UnlockTexture(Index); }

bool TGfxImage::CanCopyRows(int32_t StoredFormat, int32_t TextureFormat) {
  auto both = [&](int32_t a, int32_t b) {
    return (StoredFormat == a || StoredFormat == b) && (TextureFormat == a || TextureFormat == b);
  };
  // The X and A variants of a layout have the same pixel size and the same colour bits, so their
  // rows can be copied byte for byte.
  return StoredFormat == TextureFormat || both(ifX4R4G4B4, ifA4R4G4B4) || both(ifX8R8G8B8, ifA8R8G8B8);
}

bool TGfxImage::LoadFromStream(TStream& Stream) {
  if (State() != TTextureState::tsNone) return false;
  uint8_t format = 0;
  int32_t tw = 0, th = 0, count = 0;
  if (!ReadStreamByte(Stream, format) || !ReadStreamInteger(Stream, FPatternSize.X) ||
      !ReadStreamInteger(Stream, FPatternSize.Y) || !ReadStreamInteger(Stream, FVisibleSize.X) ||
      !ReadStreamInteger(Stream, FVisibleSize.Y) || !ReadStreamInteger(Stream, FPatternCount) ||
      !ReadStreamInteger(Stream, tw) || !ReadStreamInteger(Stream, th) || !ReadStreamInteger(Stream, count))
    return false;
  // The format must be known before it is used as an index into FormatBytes.
  if (!IsKnownImageFormat(format) || tw < 1 || th < 1) return false;
  SetSize(tw, th);
  SetTextureCount(count);
  // The rows must all be there before any texture is made.
  const unsigned __int128 need = static_cast<unsigned __int128>(TextureCount()) * static_cast<uint32_t>(th) *
                                 static_cast<uint32_t>(tw) * static_cast<uint32_t>(FormatBytes[format]);
  // Two 256x256 textures at 4 bytes a pixel need 524288 bytes. The product is taken in 128 bits
  // because the sizes come from the record and could overflow 64.
  if (need > Stream.Remaining()) return false;
  // Both the result and the state reached are tested, since filling needs textures that exist.
  // Going back to tsNone lets the image be set up and loaded again.
  if (!SetState(TTextureState::tsReady) || State() != TTextureState::tsReady) {
    SetState(TTextureState::tsNone);
    return false;
  }
  if (!FillFromStream(Stream, format)) {
    SetState(TTextureState::tsNone);
    return false;
  }
  return true;
}

bool TGfxImage::FillFromStream(TStream& Stream, int32_t StoredFormat) {
  // No textures, no rows: the row width was never checked against any bytes, so size nothing by it.
  if (TextureCount() == 0) return true;
  const int32_t texFormat = TextureFormatToPixelFormat(TextureFormat());
  const TRowPacker packer = GetRowPacker(texFormat);
  const bool raw = CanCopyRows(StoredFormat, texFormat);
  // A packer is needed only when rows have to be converted; a raw copy works without one.
  if (!raw && !packer) return false;
  const int32_t tw = TextureWidth();
  const int32_t th = TextureHeight();
  // Stored rows follow each other without padding, while a locked texture advances by its pitch,
  // which may be larger than textureRow.
  const size_t storedRow = static_cast<size_t>(tw) * FormatBytes[StoredFormat];
  const size_t textureRow = static_cast<size_t>(tw) * FormatBytes[texFormat];
  // Both buffers are made once per load.
  std::vector<uint32_t> argb(raw ? 0 : static_cast<size_t>(tw));
  // A8R8G8B8 rows are read straight into argb, already in the form the packer takes, so only the
  // other converted formats need this second buffer.
  std::vector<uint8_t> stored(raw || StoredFormat == ifA8R8G8B8 ? 0 : storedRow);
  for (int32_t t = 0; t < TextureCount(); ++t) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0, lockedFormat = 0;
    if (!LockTextureRows(t, bits, pitch, lockedFormat)) return false;
    // A negative or short pitch would send writes outside the row, and another pixel format would
    // not match the packer, so either one skips the rows and fails the load.
    bool ok = pitch >= 0 && static_cast<size_t>(pitch) >= textureRow && lockedFormat == texFormat;
    for (int32_t r = 0; ok && r < th; ++r) {
      uint8_t* row = bits + static_cast<size_t>(r) * static_cast<size_t>(pitch);
      if (raw) {
        ok = Stream.ReadExact(row, storedRow);
      } else if (StoredFormat == ifA8R8G8B8) {
        ok = Stream.ReadExact(argb.data(), storedRow);
        if (ok) packer(argb.data(), row, tw);
      } else {
        ok = Stream.ReadExact(stored.data(), storedRow);
        if (ok) {
          UnpackRow(stored.data(), argb.data(), tw, StoredFormat);
          packer(argb.data(), row, tw);
        }
      }
    }
    // Reached after a failed row as well, so a locked texture is unlocked before the function
    // returns.
    UnlockTextureRows(t);
    if (!ok) return false;
  }
  return true;
}

bool TGfxImage::LoadFromAssetDb(std::string_view Key, TAssetDb& Archive) {
  // The record type is not checked here; AddFromAssetDb does that before it calls this.
  if (!Archive.Update()) return false;
  TMemoryStream m;
  if (!Archive.ReadStream(Key, m)) return false;
  m.Seek(0);
  return LoadFromStream(m);
}

bool TGfxImage::LoadFromBitmap(const TBitmap32& Bitmap, bool UseColorKey, TColorWord KeyColor, int32_t Tolerance) {
  if (State() != TTextureState::tsNone) return false;
  const int32_t tw = TextureWidth();
  const int32_t th = TextureHeight();
  // The sheet layout divides by the pattern size, so it must be set and fit the texture.
  if (FPatternSize.X < 1 || FPatternSize.Y < 1 || FPatternSize.X > tw || FPatternSize.Y > th) return false;
  TBitmap32 sheets;
  // Unlike LoadFromStream, which reads the sizes from the record, this needs the caller to have
  // set texture and pattern size beforehand.
  if (!TileBitmap(sheets, Bitmap, TPoint{tw, th}, FPatternSize, FPatternSize, UseColorKey, KeyColor, Tolerance))
    return false;
  // The sheets lie one below the other, th rows each: 512 rows with th 256 make 2 textures.
  SetTextureCount((sheets.Height + th - 1) / th);
  if (!SetState(TTextureState::tsReady) || State() != TTextureState::tsReady) {
    SetState(TTextureState::tsNone);
    return false;
  }
  const int32_t texFormat = TextureFormatToPixelFormat(TextureFormat());
  const TRowPacker packer = GetRowPacker(texFormat);
  if (!packer) {
    SetState(TTextureState::tsNone);
    return false;
  }
  const size_t textureRow = static_cast<size_t>(tw) * FormatBytes[texFormat];
  for (int32_t t = 0; t < TextureCount(); ++t) {
    uint8_t* bits = nullptr;
    int32_t pitch = 0, lockedFormat = 0;
    if (!LockTextureRows(t, bits, pitch, lockedFormat)) {
      // Never leave a ready image with unfilled textures.
      SetState(TTextureState::tsNone);
      return false;
    }
    const bool ok = pitch >= 0 && static_cast<size_t>(pitch) >= textureRow && lockedFormat == texFormat;
    for (int32_t r = 0; ok && r < th; ++r) {
      // Row r of texture t within the stacked sheets: t 1, th 256 and r 3 give row 259.
      const size_t sheetRow = static_cast<size_t>(t) * th + r;
      packer(sheets.Pixels.data() + sheetRow * static_cast<size_t>(tw),
             bits + static_cast<size_t>(r) * static_cast<size_t>(pitch), tw);
    }
    UnlockTextureRows(t);
    if (!ok) {
      SetState(TTextureState::tsNone);
      return false;
    }
  }
  return true;
}

bool TGfxImage::LoadFromFile(const std::string& FileName, bool UseColorKey, TColorWord KeyColor, int32_t Tolerance) {
  TBitmap32 picture;
  if (!LoadPictureFile(FileName, picture)) return false;
  return LoadFromBitmap(picture, UseColorKey, KeyColor, Tolerance);
}

bool TGfxImage::SelectPattern(const TPatternRef& Ref, TQuad& TexCoords, int32_t& TextureIndex) const {
  if (State() == TTextureState::tsNone || TextureCount() < 1 || FPatternCount < 1 || FPatternsPerTexture < 1 ||
      FPatternsPerRow < 1 || FPatternsPerColumn < 1)
    return false;
  // An index out of range draws the nearest existing pattern instead of failing.
  const int32_t p = std::clamp(Ref.Pattern, 0, FPatternCount - 1);
  // With 8 patterns per texture, pattern 13 is slot 5 of texture 1; at 4 per row that is column 1,
  // row 1.
  TextureIndex = p / FPatternsPerTexture;
  if (TextureIndex >= TextureCount()) return false;
  const int32_t q = p % FPatternsPerTexture;
  const int64_t pw = FPatternSize.X, ph = FPatternSize.Y, vw = FVisibleSize.X, vh = FVisibleSize.Y;
  // The visible area is centred in its pattern. For column 1, pattern width 64 and visible width
  // 60, left is 64 + 2 = 66. The sums are 64-bit so that large Ref offsets cannot overflow them.
  const int64_t left = int64_t(Ref.X) + (q % FPatternsPerRow) * pw + (pw - vw) / 2;
  const int64_t top = int64_t(Ref.Y) + ((q / FPatternsPerRow) % FPatternsPerColumn) * ph + (ph - vh) / 2;
  const int64_t width = Ref.W > 0 ? Ref.W : vw;
  const int64_t height = Ref.H > 0 ? Ref.H : vh;
  const double tw = TextureWidth(), th = TextureHeight();
  float ul = static_cast<float>(double(left) / tw);
  float ur = static_cast<float>(double(left + width) / tw);
  float vt = static_cast<float>(double(top) / th);
  float vb = static_cast<float>(double(top + height) / th);
  // Flipping swaps the texture edges and leaves the corner order alone: top left, top right,
  // bottom right, bottom left.
  if (Ref.FlipH) std::swap(ul, ur);
  if (Ref.FlipV) std::swap(vt, vb);
  TexCoords = TQuad{{TVec2{ul, vt}, TVec2{ur, vt}, TVec2{ur, vb}, TVec2{ul, vb}}};
  return true;
}

TVec2 TGfxImage::DrawSize() const { return Vec2(FVisibleSize.X, FVisibleSize.Y); }

TGfxImages::TGfxImages(TGfxDevice* Device) : TGfxDeviceSubscriber(Device), FGeneration(NextGeneration()) {}

// Code that remembers a look-up result can compare generations to learn that it may be out of
// date.
void TGfxImages::Changed() { FGeneration = NextGeneration(); }

TGfxImages::~TGfxImages() { Clear(); }

TGfxImage* TGfxImages::Items(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[static_cast<size_t>(Index)].get();
}

std::unique_ptr<TGfxImage> TGfxImages::NewImage() { return std::make_unique<TGfxImage>(PublisherDevice()); }

TGfxImage* TGfxImages::Add() {
  std::unique_ptr<TGfxImage> image = NewImage();
  image->SetMipMapping(MipMappping);
  // The back link makes later renames reach Changed. The returned pointer stays valid while the
  // vector grows, because the vector holds owning pointers, and ends with Delete or Clear.
  image->FList = this;
  FItems.push_back(std::move(image));
  Changed();
  return FItems.back().get();
}

int32_t TGfxImages::IndexOf(const TGfxImage* Image) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == Image) return static_cast<int32_t>(i);
  return -1;
}

void TGfxImages::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  // Later images move down one index, while pointers to them stay valid.
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TGfxImages::Clear() {
  FItems.clear();
  Changed();
}

void TGfxImages::HandleNotice(int32_t Code) {
  switch (Code) {
    case msgDeviceFinalize:
      Clear();
      break;
    case msgDeviceLost:
      // Only ready images become lost and only lost ones become ready again, so images that were
      // never loaded stay in tsNone. The list keeps its images and its generation throughout.
      for (auto& image : FItems)
        if (image->State() == TTextureState::tsReady) image->SetState(TTextureState::tsLost);
      break;
    case msgDeviceRecovered:
      for (auto& image : FItems)
        if (image->State() == TTextureState::tsLost) image->SetState(TTextureState::tsReady);
      break;
    default:
      break;
  }
}

bool TGfxImages::AddFromAssetDb(std::string_view Key, TAssetDb& Archive, TGfxQuality Quality,
                                TAlphaLevel AlphaLevel) {
  if (!Archive.Update()) return false;
  const int32_t index = Archive.IndexOf(Key);
  // Checked before Add, so a missing key or a record of another type leaves the list and its
  // generation untouched.
  if (index < 0 || Archive.RecordType(index) != rtImage) return false;
  TGfxImage* image = Add();
  image->SetName(std::string(Key));
  image->SetQuality(Quality);
  image->SetAlphaLevel(AlphaLevel);
  if (image->LoadFromAssetDb(Key, Archive)) return true;
  // Unlike a failed font, a failed image is taken out of the list, and image must not be used
  // afterwards.
  Delete(IndexOf(image));
  return false;
}

bool TGfxImages::LoadFromAssetDb(TAssetDb& Archive) {
  return LoadRecordsOfType(Archive, rtImage, this, OnAssetDbLoad,
                           [&](const std::string& Key, const std::string& Name, TGfxQuality Quality, TAlphaLevel Alpha) {
                             if (!AddFromAssetDb(Key, Archive, Quality, Alpha)) return false;
                             // AddFromAssetDb appends, so the image just loaded is the last one;
                             // it was listed under its key until this rename.
                             FItems.back()->SetName(Name);
                             return true;
                           });
}

TGfxImage* TGfxImages::FindImage(std::string_view Name) const {
  for (const auto& image : FItems)
    if (SameTextAscii(image->Name(), Name)) return image.get();
  // Only a failed search is counted; with duplicate names the first image in the list is returned.
  CountLookupMiss(TLookupKind::lkImage, Name);
  return nullptr;
}
