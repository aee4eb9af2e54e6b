// Plays a module offline the way the game's mixer plays it (the same module player, set up as
// the mixer sets it up: 44100 Hz, 16-bit stereo, FIR resampling, no effects), to measure it.
#pragma once

#include <cstdint>
#include <vector>

struct TModuleRender {
  bool Loaded = false;
  double Peak = 0.0;     // the loudest sample, full scale 1.0
  int64_t Clipped = 0;   // samples at full scale
  double Seconds = 0.0;  // of audio rendered
};

// Renders Module through Passes plays, each from the top as the mixer loops a song, at
// MasterVolume 0..512 of the player (the mixer's full music volume is 256).
TModuleRender RenderModule(const std::vector<uint8_t>& Module, int32_t Passes = 2, int32_t MasterVolume = 256);
