// What particles are computed with: float colours, vector arithmetic and the particle generator.
#pragma once

#include <cstdint>

#include "world/geometry/Geometry.h"

// Four channels meant to lie in 0..255; channel 0 is the low byte of the colour word (red).
struct TFloatColor {
  float C[4] = {0, 0, 0, 0};
};

TFloatColor ClampFloatColor(const TFloatColor& V);
// Each channel rounded (halves to even, saturating), its low 8 bits at bits 8i..8i+7.
TColorWord PackFloatColor(const TFloatColor& V);
TFloatColor MakeFloatColor(bool Clamp, float c0, float c1, float c2, float c3);
// Per channel (byte i of Target - channel i) / Seconds; not clamped.
TFloatColor FloatColorStep(const TFloatColor& Current, TColorWord Target, float Seconds);
TFloatColor FloatColorAll(float V);
TFloatColor FloatColorAdd(const TFloatColor& A, const TFloatColor& B);
TFloatColor FloatColorMul(const TFloatColor& A, const TFloatColor& B);

double Vec2Length(const TVec2& V);
TVec2 Vec2Scale(const TVec2& V, double S);
// A zero-length vector stays (0, 0): nothing to point along.
TVec2 Vec2Normalize(const TVec2& V);
TVec2 Vec2Add(const TVec2& A, const TVec2& B);
TVec2 Vec2Sub(const TVec2& A, const TVec2& B);
TVec2 PointDelta(const TVec2& A, const TVec2& B);
// Radians, 0 = right, pi/2 = down.
double AngleTowards(const TVec2& From, const TVec2& To);

// Accelerations of the templates are multiplied by this.
constexpr float ParticleForceScale = 10.0f;

// The particles' own generator: a fixed start so effects repeat from run to run.
class TParticleRandom {
 public:
  // A value between A and B (either order), both bounds included.
  float Next(float A, float B);
  uint32_t Seed() const { return FSeed; }
  void Reset(uint32_t Seed = 0) { FSeed = Seed; }

 private:
  uint32_t FSeed = 0;
};

// The one generator all particle systems share; never reseeded in play.
TParticleRandom& ParticleRandom();
