// A particle effect template: the 136-byte ".pss" record, little-endian, read and written by the
// one field list below so the game's reader and the data builder's writer cannot drift apart.
// This file depends on nothing but the standard library: the template compiler builds it too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t ParticleSettingsSize = 136;

struct TParticleSettings {
  int32_t FirstPattern = 0;
  int32_t LastPattern = 0;  // negative or equal to FirstPattern: the pattern never changes
  int32_t Reserved = 0;
  int32_t BlendEffect = 0;
  int32_t EmitRate = 0;     // particles per second
  float SystemLife = 0.0f;  // seconds of emission; 0 or less never emits
  float LifeMin = 0.0f, LifeMax = 0.0f;
  float Direction = 0.0f;  // radians, 0 = down, pi/2 = right
  float Spread = 0.0f;     // full cone width, radians
  uint8_t RelativeToMotion = 0;
  float SpeedMin = 0.0f, SpeedMax = 0.0f;
  float GravityMin = 0.0f, GravityMax = 0.0f;  // times the force scale
  float RadialMin = 0.0f, RadialMax = 0.0f;
  float TangentialMin = 0.0f, TangentialMax = 0.0f;
  float SizeStart = 0.0f, SizeMid = 0.0f, SizeEnd = 0.0f, SizeVariance = 0.0f;
  float SpinStart = 0.0f, SpinMid = 0.0f, SpinEnd = 0.0f, SpinVariance = 0.0f;
  uint32_t ColorStart = 0, ColorMid = 0, ColorEnd = 0;  // red in the low byte, alpha in the top
  float ColorVariance = 0.0f, AlphaVariance = 0.0f;
  float MidFraction = 0.0f;  // mid time = life x MidFraction
  uint8_t DrawNewestFirst = 0;

  bool operator==(const TParticleSettings&) const = default;
};

// Calls F(Name, Offset, Field) for every stored field in record order. Padding is not listed.
template <class S, class F>
void VisitParticleSettings(S& P, F&& Fn) {
  Fn("FirstPattern", 0, P.FirstPattern);
  Fn("LastPattern", 4, P.LastPattern);
  Fn("Reserved", 8, P.Reserved);
  Fn("BlendEffect", 12, P.BlendEffect);
  Fn("EmitRate", 16, P.EmitRate);
  Fn("SystemLife", 20, P.SystemLife);
  Fn("LifeMin", 24, P.LifeMin);
  Fn("LifeMax", 28, P.LifeMax);
  Fn("Direction", 32, P.Direction);
  Fn("Spread", 36, P.Spread);
  Fn("RelativeToMotion", 40, P.RelativeToMotion);
  Fn("SpeedMin", 44, P.SpeedMin);
  Fn("SpeedMax", 48, P.SpeedMax);
  Fn("GravityMin", 52, P.GravityMin);
  Fn("GravityMax", 56, P.GravityMax);
  Fn("RadialMin", 60, P.RadialMin);
  Fn("RadialMax", 64, P.RadialMax);
  Fn("TangentialMin", 68, P.TangentialMin);
  Fn("TangentialMax", 72, P.TangentialMax);
  Fn("SizeStart", 76, P.SizeStart);
  Fn("SizeMid", 80, P.SizeMid);
  Fn("SizeEnd", 84, P.SizeEnd);
  Fn("SizeVariance", 88, P.SizeVariance);
  Fn("SpinStart", 92, P.SpinStart);
  Fn("SpinMid", 96, P.SpinMid);
  Fn("SpinEnd", 100, P.SpinEnd);
  Fn("SpinVariance", 104, P.SpinVariance);
  Fn("ColorStart", 108, P.ColorStart);
  Fn("ColorMid", 112, P.ColorMid);
  Fn("ColorEnd", 116, P.ColorEnd);
  Fn("ColorVariance", 120, P.ColorVariance);
  Fn("AlphaVariance", 124, P.AlphaVariance);
  Fn("MidFraction", 128, P.MidFraction);
  Fn("DrawNewestFirst", 132, P.DrawNewestFirst);
}

// Reads up to 136 bytes. Bytes the record does not cover read as zero (a short record is still a
// template), and non-finite reals become 0. False only for an empty record.
bool DecodeParticleSettings(const uint8_t* Data, size_t Size, TParticleSettings& Out);
// The 136 stored bytes, padding zero.
std::array<uint8_t, ParticleSettingsSize> EncodeParticleSettings(const TParticleSettings& In);
