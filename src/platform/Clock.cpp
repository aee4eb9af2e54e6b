/*
 * Forwards the clock interface to SDL's tick counter and delay.
 */
#include "platform/Clock.h"

#include <SDL.h>

uint32_t SdlClock::Ticks() { return SDL_GetTicks(); }

void SdlClock::Sleep(uint32_t Ms) { SDL_Delay(Ms); }
