/*
 * Creates, locks and releases sets of equally sized SDL textures, with SetState as the one place
 * where they come and go. Size and count can be set in state none; the move to ready then creates
 * the textures, which LockTexture opens for writing and BindTexture hands out for drawing. A list
 * of the live sets lets a filtering change or a departing device reach them. One serial shared by
 * all sets moves on at locks, releases and filtering changes. None of these globals is guarded by
 * a lock, so the sets belong on one thread.
 */
#include "platform/GfxTexture.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/GfxDevice.h"

namespace {

// Every texture set alive, so that a filtering change reaches all of them.
std::vector<TDXMultiTexture*>& LiveTextures() {
  // A function-local static is built on first use, so even a set constructed during static
  // initialisation finds it ready.
  static std::vector<TDXMultiTexture*> live;
  return live;
}

bool gLinearFiltering = false;
uint64_t gContentSerial = 0;

// Renderers that name no limit (the software one) still get one, and a set of textures has a
// memory budget: a corrupt image record must not ask for gigabytes.
constexpr int32_t kDefaultMaxSide = 16384;
constexpr uint64_t kMaxTextureBytes = uint64_t(1) << 30;

SDL_ScaleMode ScaleModeOf(bool Linear) { return Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest; }

}  // namespace

TDXMultiTexture::TDXMultiTexture(TGfxDevice* Device) : FDevice(Device) { LiveTextures().push_back(this); }

TDXMultiTexture::~TDXMultiTexture() {
  SetState(TTextureState::tsNone);
  auto& live = LiveTextures();
  // The set must leave the list before it dies, or SetAllFiltering and ReleaseAllOf would follow a
  // dangling pointer.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void TDXMultiTexture::SetSize(int32_t Width, int32_t Height) {
  if (FState != TTextureState::tsNone) return;
  FWidth = Width;
  FHeight = Height;
}

void TDXMultiTexture::SetMipMapping(bool Value) {
  if (FState == TTextureState::tsNone) FMipMapping = Value;
}

void TDXMultiTexture::SetTextureCount(int32_t Count) {
  if (FState == TTextureState::tsNone) FCount = std::max(Count, 0);
}

bool TDXMultiTexture::SetState(TTextureState State) {
  if (State == FState) return true;
  switch (State) {
    case TTextureState::tsNone:
    case TTextureState::tsFailed:
      if (!FTextures.empty()) ++gContentSerial;
      for (SDL_Texture* T : FTextures) SDL_DestroyTexture(T);
      FTextures.clear();
      FState = State;
      return true;
    case TTextureState::tsLost:
      // SDL keeps the texture contents; the state only records the device's loss.
      if (FState != TTextureState::tsReady) return false;
      FState = State;
      return true;
    case TTextureState::tsReady:
      break;
  }
  // The textures outlived the loss, so neither Prepare nor creation runs again.
  if (FState == TTextureState::tsLost) {
    FState = TTextureState::tsReady;
    return true;
  }
  SDL_Renderer* R = FDevice ? FDevice->Renderer() : nullptr;
  // Prepare runs before the size and count are read, so an override can still set them while the
  // state is none.
  if (!R || !Prepare()) return false;
  if (FCount > 0) {
    const int32_t limit = FDevice->MaxTextureSize() > 0 ? FDevice->MaxTextureSize() : kDefaultMaxSide;
    if (FWidth < 1 || FHeight < 1 || FWidth > limit || FHeight > limit) return false;
    // One 16384 x 16384 texture takes exactly the 1 GiB budget and passes; two are refused. The
    // 64-bit casts keep the product from wrapping at 32 bits.
    if (uint64_t(FWidth) * uint64_t(FHeight) * 4u * uint64_t(FCount) > kMaxTextureBytes) return false;
  }
  // Collected locally, so a failure halfway destroys what was made and leaves FTextures and the
  // state untouched.
  std::vector<SDL_Texture*> made;
  made.reserve(static_cast<size_t>(FCount));
  for (int32_t i = 0; i < FCount; ++i) {
    SDL_Texture* T = SDL_CreateTexture(R, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, FWidth, FHeight);
    if (!T) {
      for (SDL_Texture* M : made) SDL_DestroyTexture(M);
      return false;
    }
    SDL_SetTextureScaleMode(T, ScaleModeOf(gLinearFiltering));
    SDL_SetTextureBlendMode(T, SDL_BLENDMODE_BLEND);
    made.push_back(T);
  }
  FTextures = std::move(made);
  FState = TTextureState::tsReady;
  return true;
}

bool TDXMultiTexture::LockTexture(int32_t Index, uint8_t*& Bits, int32_t& Pitch, int32_t& Format) {
  SDL_Texture* T = BindTexture(Index);
  if (!T) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(T, nullptr, &pixels, &pitch) != 0) return false;
  ++gContentSerial;
  Bits = static_cast<uint8_t*>(pixels);
  Pitch = pitch;
  Format = TextureFormatToPixelFormat(FFormat);
  return true;
}

void TDXMultiTexture::UnlockTexture(int32_t Index) {
  if (SDL_Texture* T = BindTexture(Index)) SDL_UnlockTexture(T);
}

// A lost set still hands out its textures, though SelectPattern refuses it.
SDL_Texture* TDXMultiTexture::BindTexture(int32_t Index) const {
  if (FState != TTextureState::tsReady && FState != TTextureState::tsLost) return nullptr;
  if (Index < 0 || Index >= static_cast<int32_t>(FTextures.size())) return nullptr;
  return FTextures[static_cast<size_t>(Index)];
}

bool TDXMultiTexture::ChooseTextureFormat(TGfxQuality, TAlphaLevel, int32_t& Format) {
  // SDL's ARGB8888 has the memory layout of A8R8G8B8, whatever quality is asked for.
  Format = TextureImageFormat;
  return true;
}

bool TDXMultiTexture::SelectPattern(const TPatternRef& Ref, TQuad& TexCoords, int32_t& TextureIndex) const {
  // Without an image layout each texture is one pattern covering all of it.
  if (FState != TTextureState::tsReady || FCount < 1 || FWidth < 1 || FHeight < 1) return false;
  TextureIndex = std::clamp(Ref.Pattern, 0, FCount - 1);
  const double w = Ref.W > 0 ? Ref.W : FWidth;
  const double h = Ref.H > 0 ? Ref.H : FHeight;
  // For a texture 256 wide, X = 64 and W = 32 give ul = 0.25 and ur = 0.375; a W or H of 0 or less
  // means the full side.
  float ul = static_cast<float>(Ref.X / double(FWidth));
  float ur = static_cast<float>((Ref.X + w) / double(FWidth));
  float vt = static_cast<float>(Ref.Y / double(FHeight));
  float vb = static_cast<float>((Ref.Y + h) / double(FHeight));
  if (Ref.FlipH) std::swap(ul, ur);
  if (Ref.FlipV) std::swap(vt, vb);
  TexCoords = TQuad{{TVec2{ul, vt}, TVec2{ur, vt}, TVec2{ur, vb}, TVec2{ul, vb}}};
  return true;
}

void TDXMultiTexture::SetAllFiltering(bool Linear) {
  if (gLinearFiltering != Linear) ++gContentSerial;  // the same texels now draw otherwise
  gLinearFiltering = Linear;
  for (TDXMultiTexture* M : LiveTextures())
    for (SDL_Texture* T : M->FTextures) SDL_SetTextureScaleMode(T, ScaleModeOf(Linear));
}

bool TDXMultiTexture::AllFiltering() { return gLinearFiltering; }

uint64_t TDXMultiTexture::ContentSerial() { return gContentSerial; }

void TDXMultiTexture::ReleaseAllOf(const TGfxDevice* Device) {
  // SetState leaves the list alone, so the loop over it stays valid; FDevice is kept, so a set can
  // become ready again later.
  for (TDXMultiTexture* M : LiveTextures())
    if (M->FDevice == Device) M->SetState(TTextureState::tsNone);
}
