/*
 * Draws a quad with several corner colours once into a shared texture and gives back the
 * coordinates for copying it from there. Find leads the work: it turns away unsuitable quads, has
 * MakeTexture tie the atlas to the renderer, and looks the quad up by a key without its screen
 * position. On a miss, Allocate reserves room and Draw fills it before the table gets its entry.
 * The table and the shelf position together describe what the texture holds, so Clear resets both
 * at once.
 */
#include "platform/GfxColourAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Room for a screen-sized gradient, or some thousand glyphs in their colours.
constexpr int32_t kAtlasSide = 1024;
// Many tiny quads (one-pixel rows) must not grow the table without bound.
constexpr size_t kMaxPlaces = 16384;

SDL_Color ColourOf(TColorWord C) {
  return SDL_Color{static_cast<Uint8>(C & 0xFF), static_cast<Uint8>((C >> 8) & 0xFF),
                   static_cast<Uint8>((C >> 16) & 0xFF), static_cast<Uint8>((C >> 24) & 0xFF)};
}

// Compares UVs by bits, not value: a NaN still matches itself, while 0.0 and -0.0 merely take two
// places.
uint32_t BitsOf(float F) {
  uint32_t u = 0;
  std::memcpy(&u, &F, sizeof u);
  return u;
}

}  // namespace

TGfxColourAtlas::~TGfxColourAtlas() { Release(); }

size_t TGfxColourAtlas::THash::operator()(const TKey& K) const {
  // FNV-1a over the fields, one word at a time.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t V) {
    h ^= V;
    h *= 1099511628211ull;
  };
  mix(reinterpret_cast<uintptr_t>(K.Source));
  for (int32_t v : K.Corners) mix(static_cast<uint32_t>(v));
  for (uint32_t v : K.SourceUV) mix(v);
  for (TColorWord v : K.Colours) mix(v);
  return static_cast<size_t>(h);
}

// The old pixels stay in the texture until new quads overwrite them, so coordinates handed out
// earlier no longer hold.
void TGfxColourAtlas::Clear() {
  FPlaces.clear();
  FShelfX = FShelfY = FShelfHeight = 0;
}

// Needs the renderer still alive, since destroying that frees its textures too.
void TGfxColourAtlas::Release() {
  Clear();
  if (FTexture) SDL_DestroyTexture(FTexture);
  FTexture = nullptr;
  FRenderer = nullptr;
  FUnsupported = false;
}

bool TGfxColourAtlas::MakeTexture(SDL_Renderer* Renderer) {
  if (FRenderer != Renderer) {
    // A texture of another renderer went with it: forget it without touching it.
    FTexture = nullptr;
    FRenderer = Renderer;
    FUnsupported = false;
    Clear();
  }
  if (FTexture) return true;
  // A failed attempt is remembered, so later quads don't retry the creation on every draw.
  if (FUnsupported) return false;
  SDL_RendererInfo info;
  int32_t side = kAtlasSide;
  if (SDL_GetRendererInfo(Renderer, &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  if (SDL_RenderTargetSupported(Renderer)) {
    FTexture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
  }
  if (!FTexture) {
    FUnsupported = true;
    return false;
  }
  // Copied at its own size: no filtering, whatever the canvas's antialias setting.
  SDL_SetTextureScaleMode(FTexture, SDL_ScaleModeNearest);
  FSize = side;
  return true;
}

bool TGfxColourAtlas::Allocate(int32_t W, int32_t H, TPlace& Out) {
  // With side 1024, a shelf at X 1000 and W 40, the quad starts the next row at X 0, below the
  // tallest quad of this one.
  if (FShelfX + W > FSize) {
    FShelfY += FShelfHeight;
    FShelfX = 0;
    FShelfHeight = 0;
  }
  if (FShelfY + H > FSize || FPlaces.size() >= kMaxPlaces) return false;
  Out = TPlace{FShelfX, FShelfY};
  FShelfX += W;
  FShelfHeight = std::max(FShelfHeight, H);
  return true;
}

void TGfxColourAtlas::Draw(SDL_Renderer* Renderer, const TKey& Key, const TPlace& At, const TVec2* SourceUV) const {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = SDL_FPoint{static_cast<float>(At.X + Key.Corners[size_t(2 * i)]),
                               static_cast<float>(At.Y + Key.Corners[size_t(2 * i + 1)])};
    v[i].color = ColourOf(Key.Colours[size_t(i)]);
    v[i].tex_coord = SourceUV ? SDL_FPoint{SourceUV[i].X, SourceUV[i].Y} : SDL_FPoint{0.0f, 0.0f};
  }
  static constexpr int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* old = SDL_GetRenderTarget(Renderer);
  SDL_SetRenderTarget(Renderer, FTexture);
  // Stored as drawn, alpha included; the copy blends it the way the quad itself would have.
  if (Key.Source) {
    SDL_SetTextureBlendMode(Key.Source, SDL_BLENDMODE_NONE);
  } else {
    // Geometry without a texture takes its blend mode from the renderer. Blending here would mix
    // in whatever an earlier quad left at this place.
    SDL_SetRenderDrawBlendMode(Renderer, SDL_BLENDMODE_NONE);
  }
  SDL_RenderGeometry(Renderer, Key.Source, v, 4, idx, 6);
  SDL_SetRenderTarget(Renderer, old);
}

TGfxColourAtlas::TFind TGfxColourAtlas::Find(SDL_Renderer* Renderer, SDL_Texture* Source, const TVec2 P[4],
                                             const TColorWord C[4], const TVec2* SourceUV, TVec2 UV[4]) {
  if (!Renderer) return TFind::Refused;
  float minX = P[0].X, minY = P[0].Y, maxX = P[0].X, maxY = P[0].Y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, P[i].X);
    minY = std::min(minY, P[i].Y);
    maxX = std::max(maxX, P[i].X);
    maxY = std::max(maxY, P[i].Y);
  }
  // Whole pixels only: then the quad covers its rectangle exactly, wherever it is drawn.
  for (int i = 0; i < 4; ++i)
    if (P[i].X != std::floor(P[i].X) || P[i].Y != std::floor(P[i].Y)) return TFind::Refused;
  const double w = double(maxX) - minX, h = double(maxY) - minY;
  // Phrased as a negation so that a NaN width, from infinite corners, is refused too.
  if (!(w >= 1.0 && h >= 1.0 && w <= kAtlasSide && h <= kAtlasSide)) return TFind::Refused;
  if (!MakeTexture(Renderer)) return TFind::Refused;
  // The renderer's limit may have made the side smaller than kAtlasSide, which is known only once
  // the texture exists.
  if (w > FSize || h > FSize) return TFind::Refused;

  TKey key;
  key.Source = Source;
  for (int i = 0; i < 4; ++i) {
    // Quads at (10,20)-(50,36) and (100,20)-(140,36) both give corners within 40 x 16, and so
    // share one place.
    key.Corners[size_t(2 * i)] = static_cast<int32_t>(P[i].X - minX);
    key.Corners[size_t(2 * i + 1)] = static_cast<int32_t>(P[i].Y - minY);
    key.Colours[size_t(i)] = C[i];
    // Untextured quads keep zero UVs in the key, so stray coordinates can't separate equal fills.
    if (Source && SourceUV) {
      key.SourceUV[size_t(2 * i)] = BitsOf(SourceUV[i].X);
      key.SourceUV[size_t(2 * i + 1)] = BitsOf(SourceUV[i].Y);
    }
  }
  auto it = FPlaces.find(key);
  if (it == FPlaces.end()) {
    TPlace at;
    if (!Allocate(static_cast<int32_t>(w), static_cast<int32_t>(h), at)) return TFind::Full;
    Draw(Renderer, key, at, Source ? SourceUV : nullptr);
    it = FPlaces.emplace(key, at).first;
  }
  const float side = static_cast<float>(FSize);
  // A corner 40 pixels into a place at X 40 gets 80 / 1024 = 0.078125.
  for (int i = 0; i < 4; ++i)
    UV[i] = TVec2{(it->second.X + key.Corners[size_t(2 * i)]) / side, (it->second.Y + key.Corners[size_t(2 * i + 1)]) / side};
  return TFind::Found;
}
