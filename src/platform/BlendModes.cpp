#include "platform/BlendModes.h"

#include <SDL.h>

namespace {

// Factor index i is Direct3D blend i + 1. Mapped by table: SDL numbers its factors differently.
constexpr SDL_BlendFactor kNoFactor = static_cast<SDL_BlendFactor>(0);
constexpr SDL_BlendFactor kColourFactors[] = {
    SDL_BLENDFACTOR_ZERO,      SDL_BLENDFACTOR_ONE,                 SDL_BLENDFACTOR_SRC_COLOR,
    SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
    SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_DST_COLOR,
    SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR,
};
constexpr int kBothSrcAlpha = 11;
constexpr int kBothInvSrcAlpha = 12;

// Direct3D operations ADD, REVSUBTRACT (dst - src), SUBTRACT (src - dst), MIN, MAX.
constexpr SDL_BlendOperation kOperations[] = {
    SDL_BLENDOPERATION_ADD, SDL_BLENDOPERATION_REV_SUBTRACT, SDL_BLENDOPERATION_SUBTRACT,
    SDL_BLENDOPERATION_MINIMUM, SDL_BLENDOPERATION_MAXIMUM,
};

// The alpha channel has no colour factors: use the alpha one in their place.
SDL_BlendFactor AlphaFactorOf(SDL_BlendFactor F) {
  switch (F) {
    case SDL_BLENDFACTOR_SRC_COLOR: return SDL_BLENDFACTOR_SRC_ALPHA;
    case SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case SDL_BLENDFACTOR_DST_COLOR: return SDL_BLENDFACTOR_DST_ALPHA;
    case SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    default: return F;
  }
}

SDL_BlendFactor ColourFactor(int Index) {
  if (Index >= 0 && Index < static_cast<int>(SDL_arraysize(kColourFactors))) return kColourFactors[Index];
  return kNoFactor;
}

}  // namespace

uint32_t BlendModeOfEffect(TDrawEffect Effect) {
  // Only the low three bytes name the blend; the top one plays no part.
  uint8_t src = 0, dst = 0, op = 0;
  SplitColor(Effect, src, dst, op);
  const uint32_t code = src | uint32_t{dst} << 8 | uint32_t{op} << 16;
  // The codes with a built-in equivalent; renderers without custom modes still accept these.
  switch (code) {
    case 0x000001: return SDL_BLENDMODE_NONE;   // ONE, ZERO
    case 0x000504: return SDL_BLENDMODE_BLEND;  // SRCALPHA, INVSRCALPHA
    case 0x000104: return SDL_BLENDMODE_ADD;    // SRCALPHA, ONE
    case 0x000200: return SDL_BLENDMODE_MOD;    // ZERO, SRCCOLOR
    case 0x000508: return SDL_BLENDMODE_MUL;    // DESTCOLOR, INVSRCALPHA
    default: break;
  }
  if (op >= SDL_arraysize(kOperations)) return SDL_BLENDMODE_INVALID;

  SDL_BlendFactor s = ColourFactor(src);
  SDL_BlendFactor d = ColourFactor(dst);
  // The "both" factors set the source and the destination at once.
  if (src == kBothSrcAlpha) {
    s = SDL_BLENDFACTOR_SRC_ALPHA;
    d = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  } else if (src == kBothInvSrcAlpha) {
    s = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    d = SDL_BLENDFACTOR_SRC_ALPHA;
  }
  if (s == kNoFactor || d == kNoFactor) return SDL_BLENDMODE_INVALID;
  const SDL_BlendOperation o = kOperations[op];
  return SDL_ComposeCustomBlendMode(s, d, o, AlphaFactorOf(s), AlphaFactorOf(d), o);
}
