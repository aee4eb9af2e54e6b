/*
 * Does the arithmetic under the particle effects. Colours stay as four floats so that small steps
 * per frame add up; they are clamped to 0..255 and then packed into a word for drawing. The random
 * stream depends on how many values were drawn before, so adding or dropping a draw shifts the
 * later ones.
 */
#include "world/ParticleMath.h"

#include <cmath>

TFloatColor ClampFloatColor(const TFloatColor& V) {
  TFloatColor R;
  for (int i = 0; i < 4; ++i) {
    float c = V.C[i];
    R.C[i] = c < 0.0f ? 0.0f : (c > 255.0f ? 255.0f : c);
  }
  return R;
}

// Out-of-range channels wrap in the mask, 256 becoming 0, so clamp before packing.
TColorWord PackFloatColor(const TFloatColor& V) {
  TColorWord W = 0;
  for (int i = 0; i < 4; ++i) W |= (static_cast<uint32_t>(RoundEven(V.C[i])) & 0xFFu) << (8 * i);
  return W;
}

TFloatColor MakeFloatColor(bool Clamp, float c0, float c1, float c2, float c3) {
  TFloatColor R;
  R.C[0] = c0;
  R.C[1] = c1;
  R.C[2] = c2;
  R.C[3] = c3;
  return Clamp ? ClampFloatColor(R) : R;
}

// Seconds must not be zero. From 55 to 255 in 2 seconds gives 100 per second.
TFloatColor FloatColorStep(const TFloatColor& Current, TColorWord Target, float Seconds) {
  TFloatColor R;
  for (int i = 0; i < 4; ++i) R.C[i] = (static_cast<float>((Target >> (8 * i)) & 0xFFu) - Current.C[i]) / Seconds;
  return R;
}

TFloatColor FloatColorAll(float V) { return MakeFloatColor(false, V, V, V, V); }

TFloatColor FloatColorAdd(const TFloatColor& A, const TFloatColor& B) {
  TFloatColor R;
  for (int i = 0; i < 4; ++i) R.C[i] = A.C[i] + B.C[i];
  return R;
}

TFloatColor FloatColorMul(const TFloatColor& A, const TFloatColor& B) {
  TFloatColor R;
  for (int i = 0; i < 4; ++i) R.C[i] = A.C[i] * B.C[i];
  return R;
}

double Vec2Length(const TVec2& V) { return std::sqrt(double(V.X) * V.X + double(V.Y) * V.Y); }

TVec2 Vec2Scale(const TVec2& V, double S) { return Vec2(V.X * S, V.Y * S); }

TVec2 Vec2Normalize(const TVec2& V) {
  double L = Vec2Length(V);
  // The negated test also turns away NaN.
  if (!(L > 0.0) || !std::isfinite(L)) return Vec2(0, 0);
  return Vec2Scale(V, 1.0 / L);
}

TVec2 Vec2Add(const TVec2& A, const TVec2& B) { return Vec2(double(A.X) + B.X, double(A.Y) + B.Y); }
TVec2 Vec2Sub(const TVec2& A, const TVec2& B) { return Vec2(double(A.X) - B.X, double(A.Y) - B.Y); }
TVec2 PointDelta(const TVec2& A, const TVec2& B) { return Vec2Sub(A, B); }

double AngleTowards(const TVec2& From, const TVec2& To) {
  return std::atan2(double(To.Y) - From.Y, double(To.X) - From.X);
}

float TParticleRandom::Next(float A, float B) {
  // The state advances even when A equals B. From seed 0 it becomes 2531011, whose upper half is
  // 38, so Next(0, 1) gives 38 / 65535, about 0.00058.
  FSeed = FSeed * 214013u + 2531011u;
  uint32_t r = FSeed >> 16;
  double Lo = A < B ? A : B;
  double Hi = A < B ? B : A;
  return static_cast<float>(Lo + (Hi - Lo) * (r * (1.0 / 65535.0)));
}

TParticleRandom& ParticleRandom() {
  static TParticleRandom R;
  return R;
}
