// Quads whose corners differ in colour (gradient fills, two-colour text), drawn once into one
// render-target texture and from then on copied from it in white. A software renderer fills such a
// quad pixel by pixel through an intermediate surface on every draw; a copy is a plain blit there
// and costs no more on a GPU. The copy is exact: the atlas holds the very pixels the renderer
// drew for the quad, at a whole-pixel offset.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "world/geometry/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

class TGfxColourAtlas {
 public:
  TGfxColourAtlas() = default;
  ~TGfxColourAtlas();
  TGfxColourAtlas(const TGfxColourAtlas&) = delete;
  TGfxColourAtlas& operator=(const TGfxColourAtlas&) = delete;

  enum class TFind : uint8_t {
    Found,   // UV holds the atlas coordinates of the quad's corners
    Full,    // no room left: clear the atlas (once nothing queued refers to it) and ask again
    Refused  // the atlas cannot hold this quad (too big, not on whole pixels, no render targets)
  };

  // The atlas place of the quad P (corners in drawing order, split on the 0-2 diagonal) with
  // corner colours C, sampling Source at SourceUV when Source is given. P must be an upright
  // rectangle on whole pixels. A quad not seen before is drawn into the atlas at once.
  TFind Find(SDL_Renderer* Renderer, SDL_Texture* Source, const TVec2 P[4], const TColorWord C[4],
             const TVec2* SourceUV, TVec2 UV[4]);

  SDL_Texture* Texture() const { return FTexture; }
  // Forgets every quad; the texture is kept.
  void Clear();
  // Gives the texture back (the renderer is going away); the next Find makes a new one.
  void Release();
  // Whether anything was placed since the last Clear.
  bool Empty() const { return FPlaces.empty(); }

 private:
  struct TKey {
    SDL_Texture* Source = nullptr;
    std::array<int32_t, 8> Corners{};  // relative to the rectangle's top-left
    std::array<uint32_t, 8> SourceUV{};  // bit patterns: equal draws give equal keys
    std::array<TColorWord, 4> Colours{};
    bool operator==(const TKey&) const = default;
  };
  struct THash {
    std::size_t operator()(const TKey& K) const;
  };
  struct TPlace {
    int32_t X = 0, Y = 0;
  };

  bool MakeTexture(SDL_Renderer* Renderer);
  bool Allocate(int32_t W, int32_t H, TPlace& Out);
  void Draw(SDL_Renderer* Renderer, const TKey& Key, const TPlace& At, const TVec2* SourceUV) const;

  SDL_Texture* FTexture = nullptr;
  SDL_Renderer* FRenderer = nullptr;
  int32_t FSize = 0;
  bool FUnsupported = false;
  // Shelf packing: rows of quads, left to right, then the next row below the tallest.
  int32_t FShelfX = 0, FShelfY = 0, FShelfHeight = 0;
  std::unordered_map<TKey, TPlace, THash> FPlaces;
};
