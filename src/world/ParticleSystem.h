// One running particle effect: emits for a while from an emitter point, then ages, moves, spins,
// scales and fades every live particle each step, and draws them all with one image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/ParticleMath.h"
#include "world/ParticleSettings.h"
#include "world/geometry/Geometry.h"

class TAssetDb;
class TGfxCanvas;
class TGfxImage;
class TStream;

class TXObject {
 public:
  virtual ~TXObject() = default;
  virtual void Update(float Seconds) = 0;
  // Turns the object towards (TX, TY); returns the angle (0 right, pi/2 down).
  virtual double AngleTo(double TX, double TY);

  std::string Name;
  float X = 0.0f, Y = 0.0f;  // the emitter, in screen pixels
  float Angle = 0.0f;
};

struct TParticle {
  float Frame = 0, FrameStep = 0;
  float X = 0, Y = 0;
  float SpawnOffsetX = 0, SpawnOffsetY = 0;  // emitter minus particle at emission
  float VelocityX = 0, VelocityY = 0;
  float Gravity = 0, RadialAccel = 0, TangentialAccel = 0;
  float Spin = 0, SpinStep = 0;
  float Size = 0, SizeStep = 0;
  TFloatColor Color, ColorStep;
  float Age = 0, MidTime = 0, Life = 0;
};

class TXParticleSystem : public TXObject {
 public:
  explicit TXParticleSystem(int32_t Capacity);
  ~TXParticleSystem() override;

  void SetCapacity(int32_t Value);
  int32_t Capacity() const { return FCapacity; }
  int32_t ParticleCount() const { return static_cast<int32_t>(FParticles.size()); }
  const TParticle& Particle(int32_t Index) const { return FParticles[static_cast<size_t>(Index)]; }
  TParticle& Particle(int32_t Index) { return FParticles[static_cast<size_t>(Index)]; }

  bool SetSettings(const TParticleSettings& Block);
  // Up to 136 bytes from the start of the stream; false without a stream or without a byte.
  bool LoadSettings(TStream* Stream);
  bool LoadSettingsFromArchive(TAssetDb& Archive, const std::string& Key);
  void ClearSettings() { Settings = TParticleSettings{}; }

  int32_t AddEmitPoint(const TPoint& Point);
  void AddEmitPoints(const TPoint* Points, int32_t LastIndex);
  void ClearEmitPoints() { EmitPoints.clear(); }

  // Emits from now on when the template has a life and there is an emit point.
  void Start();
  void Stop(bool KillParticles);
  bool Emitting() const { return EmitTime >= 0.0f; }
  // Not emitting and no live particle: the manager frees it.
  bool Finished() const { return !Emitting() && FParticles.empty(); }

  void MoveBy(const TVec2& Delta, bool MoveParticles);
  void MoveTo(const TVec2& Point, bool MoveParticles);

  void Update(float Seconds) override { Advance(Seconds); }
  void Advance(float Seconds);
  void Emit(int32_t DX, int32_t DY);
  void Draw(TGfxCanvas* Canvas, int32_t DX, int32_t DY) const;
  void DrawParticle(TGfxCanvas* Canvas, float PX, float PY, const TParticle& P) const;

  const TGfxImage* Image = nullptr;  // not owned
  TParticleSettings Settings;
  std::vector<TPoint> EmitPoints;
  float EmitTime = -1.0f;  // seconds since Start while emitting, -1 otherwise
  float EmitCarry = 0.0f;
  float LastX = 0.0f, LastY = 0.0f;

 private:
  std::vector<TParticle> FParticles;  // live ones, oldest first; grows up to the capacity
  int32_t FCapacity = 0;
};
