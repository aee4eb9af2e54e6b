// The game's blend codes (byte 0 source factor, byte 1 destination factor, byte 2 operation, in
// Direct3D's blend and blend-operation numbering) as SDL blend modes.
#pragma once

#include <cstdint>

#include "world/geometry/Geometry.h"

// The SDL_BlendMode value for Effect (its low three bytes; the top one is not part of the code):
// a built-in mode for the codes that have one, otherwise a composed custom mode;
// SDL_BLENDMODE_INVALID when the code names a factor or operation SDL lacks. Whether the
// renderer accepts a custom mode is checked by the canvas.
uint32_t BlendModeOfEffect(TDrawEffect Effect);
