// A small writer of extended tracker modules (.xm): header, order list, packed patterns and
// instruments with one 8-bit sample each.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TXmCell {
  uint8_t Note = 0;  // 1 = C-0 ... 96 = B-7, 97 = key off, 0 = nothing
  uint8_t Instrument = 0;
  uint8_t Volume = 0;  // the volume column: 0x10 + 0..64 sets a volume
  uint8_t Effect = 0;
  uint8_t Param = 0;
};

struct TXmPattern {
  int32_t Rows = 64;
  std::vector<TXmCell> Cells;  // Rows x channels, row by row
};

struct TXmInstrument {
  std::string Name;
  std::vector<int8_t> Sample;
  bool Loop = false;
  uint32_t LoopStart = 0, LoopLength = 0;
  uint8_t Volume = 64;
  int8_t RelativeNote = 0;  // C-4 plays the sample at 8363 samples a second
  int8_t Finetune = 0;
  std::vector<std::pair<uint16_t, uint16_t>> VolumeEnvelope;  // (tick, 0..64); empty: none
  uint16_t Fadeout = 0;
};

struct TXmModule {
  std::string Name;
  int32_t Channels = 4;
  uint16_t Speed = 6;  // ticks per row
  uint16_t Bpm = 125;
  uint16_t Restart = 0;
  std::vector<uint8_t> Orders;
  std::vector<TXmPattern> Patterns;
  std::vector<TXmInstrument> Instruments;
};

std::vector<uint8_t> EncodeXm(const TXmModule& M);
