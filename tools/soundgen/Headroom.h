// How loud the sounds may be. The mixer adds a song and every effect sounding with it and clips
// the sum, so the levels leave room for a song at full volume with the two loudest effects on
// top: 0.25 + 2 x 0.355 stays below full scale.
#pragma once

// Full scale is 1.0.
constexpr double EffectPeak = 0.355;  // -9 dBFS
constexpr double SongPeak = 0.25;     // -12 dBFS, rendered at the mixer's full music volume
