// 16-bit mono PCM in a RIFF/WAVE file.
#pragma once

#include <cstdint>
#include <vector>

// The rate the game mixes at, so an effect reaches the mix sample for sample, peaks unchanged.
constexpr int32_t SoundRate = 44100;

// Samples in -1..1 (clipped) to the bytes of a WAV file.
std::vector<uint8_t> EncodeWav(const std::vector<double>& Samples, int32_t Rate = SoundRate);
