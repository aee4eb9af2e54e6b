/*
 * Converts effect templates between the byte record and the struct. Both directions walk the same
 * field visitor and choose by field type how bytes are read or written, so a field added there is
 * covered by both. Integers are built byte by byte, which keeps the stored order independent of
 * the host.
 */
#include "world/ParticleSettings.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

uint32_t Load32(const uint8_t* P) {
  return uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24;
}

void Store32(uint8_t* P, uint32_t V) {
  for (int i = 0; i < 4; ++i) P[i] = uint8_t(V >> (8 * i));
}

}  // namespace

bool DecodeParticleSettings(const uint8_t* Data, size_t Size, TParticleSettings& Out) {
  if (Data == nullptr || Size == 0) return false;
  // The zeroed copy lets the visitor read its offsets even from a 10-byte record; bytes past the
  // 136th are ignored.
  std::array<uint8_t, ParticleSettingsSize> Raw{};
  std::memcpy(Raw.data(), Data, Size < Raw.size() ? Size : Raw.size());
  TParticleSettings S;
  VisitParticleSettings(S, [&](const char*, size_t Offset, auto& Field) {
    using T = std::remove_reference_t<decltype(Field)>;
    const uint8_t* P = Raw.data() + Offset;
    if constexpr (std::is_same_v<T, uint8_t>) {
      Field = P[0];
    } else if constexpr (std::is_same_v<T, float>) {
      uint32_t Bits = Load32(P);
      float V;
      std::memcpy(&V, &Bits, 4);
      Field = std::isfinite(V) ? V : 0.0f;
    } else {
      Field = static_cast<T>(Load32(P));
    }
  });
  // Written on success only, so a failed decode leaves the caller's settings as they were.
  Out = S;
  return true;
}

std::array<uint8_t, ParticleSettingsSize> EncodeParticleSettings(const TParticleSettings& In) {
  // Starts zeroed because the visitor skips the padding, such as bytes 41 to 43.
  std::array<uint8_t, ParticleSettingsSize> Raw{};
  VisitParticleSettings(In, [&](const char*, size_t Offset, const auto& Field) {
    using T = std::remove_cv_t<std::remove_reference_t<decltype(Field)>>;
    uint8_t* P = Raw.data() + Offset;
    if constexpr (std::is_same_v<T, uint8_t>) {
      P[0] = Field;
    } else if constexpr (std::is_same_v<T, float>) {
      uint32_t Bits;
      std::memcpy(&Bits, &Field, 4);
      Store32(P, Bits);
    } else {
      Store32(P, static_cast<uint32_t>(Field));
    }
  });
  return Raw;
}
