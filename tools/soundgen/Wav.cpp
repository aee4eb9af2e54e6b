/*
 * Builds a whole WAV file in memory: a 44-byte header with sizes worked out from the sample count,
 * then the samples as little-endian 16-bit values.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>

namespace {

void Put16(std::vector<uint8_t>& B, uint32_t V) {
  B.push_back(uint8_t(V));
  B.push_back(uint8_t(V >> 8));
}
void Put32(std::vector<uint8_t>& B, uint32_t V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}
void PutTag(std::vector<uint8_t>& B, const char* T) {
  for (int i = 0; i < 4; ++i) B.push_back(static_cast<uint8_t>(T[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<double>& Samples, int32_t Rate) {
  const uint32_t DataBytes = uint32_t(Samples.size()) * 2;
  std::vector<uint8_t> B;
  B.reserve(44 + DataBytes);
  PutTag(B, "RIFF");
  // Counts the bytes after this field: 36 of header and the data.
  Put32(B, 36 + DataBytes);
  PutTag(B, "WAVE");
  PutTag(B, "fmt ");
  Put32(B, 16);
  Put16(B, 1);  // PCM
  Put16(B, 1);  // mono
  Put32(B, uint32_t(Rate));
  Put32(B, uint32_t(Rate) * 2);
  Put16(B, 2);
  Put16(B, 16);
  PutTag(B, "data");
  Put32(B, DataBytes);
  for (double S : Samples) {
    // 32767 keeps +1.0 within int16_t; -1.0 becomes -32767.
    double C = std::clamp(S, -1.0, 1.0) * 32767.0;
    Put16(B, uint16_t(int16_t(std::nearbyint(C))));
  }
  return B;
}
