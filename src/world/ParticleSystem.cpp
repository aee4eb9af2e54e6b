/*
 * Runs one effect: Start opens the emission clock, Advance moves it on, ages and moves the live
 * particles and then emits new ones, and Draw paints the result. Emit draws a particle's random
 * values once and stores rates per second; Advance applies the rates and, at the mid time, aims
 * them at the end values. LastX and LastY hold where the emitter was, so that new particles spread
 * along its path.
 */
#include "world/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "assets/AssetDb.h"
#include "assets/GfxImage.h"
#include "assets/Stream.h"
#include "platform/GfxCanvas.h"
#include "world/Random.h"

double TXObject::AngleTo(double TX, double TY) {
  Angle = static_cast<float>(AngleTowards(Vec2(X, Y), Vec2(TX, TY)));
  return Angle;
}

TXParticleSystem::TXParticleSystem(int32_t Capacity) {
  SetCapacity(Capacity);
  EmitPoints.push_back(TPoint{0, 0});
}

TXParticleSystem::~TXParticleSystem() = default;

// Shrinking cuts from the end of the list, where the newest particles are.
void TXParticleSystem::SetCapacity(int32_t Value) {
  if (Value < 0) Value = 0;
  if (Value == FCapacity) return;
  FCapacity = Value;
  if (static_cast<int32_t>(FParticles.size()) > Value) FParticles.resize(static_cast<size_t>(Value));
  // Room for a typical effect at once; a big burst grows it a few times, then it stays.
  FParticles.reserve(static_cast<size_t>(std::min(Value, 256)));
}

bool TXParticleSystem::SetSettings(const TParticleSettings& Block) {
  Settings = Block;
  return true;
}

// Settings change only when the decode succeeds, so a failed load keeps the old template.
bool TXParticleSystem::LoadSettings(TStream* Stream) {
  if (Stream == nullptr) return false;
  uint8_t Raw[ParticleSettingsSize];
  if (!Stream->Seek(0)) return false;
  size_t Got = Stream->Read(Raw, sizeof Raw);
  return DecodeParticleSettings(Raw, Got, Settings);
}

bool TXParticleSystem::LoadSettingsFromArchive(TAssetDb& Archive, const std::string& Key) {
  TMemoryStream M;
  if (!Archive.ReadStream(Key, M)) return false;
  return LoadSettings(&M);
}

int32_t TXParticleSystem::AddEmitPoint(const TPoint& Point) {
  EmitPoints.push_back(Point);
  return static_cast<int32_t>(EmitPoints.size()) - 1;
}

// LastIndex is inclusive: 2 adds three points, -1 adds none.
void TXParticleSystem::AddEmitPoints(const TPoint* Points, int32_t LastIndex) {
  for (int32_t i = 0; i <= LastIndex; ++i) EmitPoints.push_back(Points[i]);
}

void TXParticleSystem::Start() {
  if (EmitPoints.empty()) return;
  EmitTime = Settings.SystemLife > 0.0f ? 0.0f : -1.0f;
}

// Without KillParticles the live ones play out, and Finished turns true once the last has gone.
void TXParticleSystem::Stop(bool KillParticles) {
  EmitTime = -1.0f;
  if (KillParticles) FParticles.clear();
}

void TXParticleSystem::MoveBy(const TVec2& Delta, bool MoveParticles) {
  if (MoveParticles) {
    for (TParticle& P : FParticles) {
      P.X += Delta.X;
      P.Y += Delta.Y;
    }
    // Shifting the last position too keeps the next emission from spreading along this move.
    LastX += Delta.X;
    LastY += Delta.Y;
  } else if (Emitting()) {
    // The next step spreads its particles along the whole move.
    LastX = X;
    LastY = Y;
  } else {
    // Takes the new position, so a later Start does not emit along this move.
    LastX = X + Delta.X;
    LastY = Y + Delta.Y;
  }
  X += Delta.X;
  Y += Delta.Y;
}

void TXParticleSystem::MoveTo(const TVec2& Point, bool MoveParticles) {
  MoveBy(Vec2(double(Point.X) - X, double(Point.Y) - Y), MoveParticles);
}

void TXParticleSystem::Emit(int32_t DX, int32_t DY) {
  if (ParticleCount() >= FCapacity || EmitPoints.empty()) return;
  const TParticleSettings& S = Settings;
  TParticleRandom& Rnd = ParticleRandom();
  TParticle P;
  // The draws of one particle, in this order; a slip here changes every effect.
  P.Age = 0.0f;
  P.Life = Rnd.Next(S.LifeMin, S.LifeMax);
  P.MidTime = P.Life * S.MidFraction;

  // T runs from the last position to the current one: an emitter moved from 0 to 10 spreads its
  // particles over 0..10.
  const float T = Rnd.Next(0.0f, 1.0f);
  P.X = static_cast<float>(LastX + (double(X) - LastX) * T);
  P.Y = static_cast<float>(LastY + (double(Y) - LastY) * T);

  // This pick comes from the program's generator, not the particle one; the built-in generator
  // advances even when there is a single point.
  const TPoint& Pt = EmitPoints[static_cast<size_t>(ProgramRandom().Int(static_cast<int32_t>(EmitPoints.size())))];

  P.X = static_cast<float>((double(DX) + P.X + Pt.X) + Rnd.Next(-1.0f, 1.0f));
  P.Y = static_cast<float>((double(DY) + P.Y + Pt.Y) + Rnd.Next(-1.0f, 1.0f));
  // For an emitter at 100 and a particle at 103 this is -3. Advance adds it to the emitter to get
  // 97, which lies on the far side, so a positive RadialAccel pushes the particle outward.
  P.SpawnOffsetX = X - P.X;
  P.SpawnOffsetY = Y - P.Y;

  // Centres the cone: Direction 0 and Spread 1 give angles from -0.5 to 0.5.
  double A = double(S.Direction) + Rnd.Next(0.0f, S.Spread) - double(S.Spread) / 2;
  if (S.RelativeToMotion != 0) A += std::atan2(double(LastY) - Y, double(LastX) - X);
  const double Speed = Rnd.Next(S.SpeedMin, S.SpeedMax);
  P.VelocityX = static_cast<float>(std::sin(A) * Speed);
  P.VelocityY = static_cast<float>(std::cos(A) * Speed);

  P.Gravity = Rnd.Next(S.GravityMin, S.GravityMax);
  P.RadialAccel = Rnd.Next(S.RadialMin, S.RadialMax);
  P.TangentialAccel = Rnd.Next(S.TangentialMin, S.TangentialMax);

  // Variance is a share of the way to the mid value: start 1, mid 3 and variance 0.5 draw from 1
  // to 2.
  P.Size = Rnd.Next(S.SizeStart, static_cast<float>(S.SizeStart + (double(S.SizeMid) - S.SizeStart) * S.SizeVariance));
  P.Spin = Rnd.Next(S.SpinStart, static_cast<float>(S.SpinStart + (double(S.SpinMid) - S.SpinStart) * S.SpinVariance));

  P.Frame = static_cast<float>(S.FirstPattern);
  // Patterns 0 to 8 over a life of 2 advance 4 per second; a life of 0 must not reach the
  // division.
  if (S.LastPattern < 0 || S.LastPattern == S.FirstPattern || !(P.Life > 0.0f))
    P.FrameStep = 0.0f;
  else
    P.FrameStep = static_cast<float>((double(S.LastPattern) - S.FirstPattern) / P.Life);

  // One draw moves red, green and blue together, alpha has its own. Start 200, mid 100 and D 0.25
  // give 175.
  const float D = Rnd.Next(0.0f, S.ColorVariance);
  const float E = Rnd.Next(0.0f, S.AlphaVariance);
  auto Ch = [](uint32_t W, int i) { return static_cast<double>((W >> (8 * i)) & 0xFFu); };
  auto Mix = [&](int i, double F) {
    return static_cast<float>(Ch(S.ColorStart, i) + F * (Ch(S.ColorMid, i) - Ch(S.ColorStart, i)));
  };
  P.Color = MakeFloatColor(true, Mix(0, D), Mix(1, D), Mix(2, D), Mix(3, E));

  if (P.MidTime > 0.0f) {
    // Measured from the drawn size, not SizeStart, so particles of different sizes meet at
    // SizeMid.
    P.SizeStep = (S.SizeMid - P.Size) / P.MidTime;
    P.SpinStep = (S.SpinMid - P.Spin) / P.MidTime;
    P.ColorStep = FloatColorStep(P.Color, S.ColorMid, P.MidTime);
  } else {
    // No first phase: head for the end values at once (nothing at all without a life).
    const float R = P.Life - P.MidTime;
    if (R > 0.0f) {
      P.SizeStep = (S.SizeEnd - P.Size) / R;
      P.SpinStep = (S.SpinEnd - P.Spin) / R;
      P.ColorStep = FloatColorStep(P.Color, S.ColorEnd, R);
    }
  }
  FParticles.push_back(P);
}

void TXParticleSystem::Advance(float Seconds) {
  const double Dt = Seconds;
  if (EmitTime >= 0.0f) {
    EmitTime += Seconds;
    // Closing the clock before the emission below means the step that reaches SystemLife emits
    // nothing.
    if (EmitTime >= Settings.SystemLife) EmitTime = -1.0f;
  }

  const double Force = double(ParticleForceScale) * Dt;
  // Survivors are copied down over the dropped ones, which keeps the list oldest first, the order
  // Draw relies on.
  size_t Kept = 0;
  for (size_t i = 0; i < FParticles.size(); ++i) {
    TParticle P = FParticles[i];
    P.Age += Seconds;
    if (P.Age >= P.Life) continue;
    // With MidTime 0 the first step starts at 0, not below it, so nothing crosses; Emit has
    // already aimed at the end values.
    const bool Crossed = double(P.Age) - Dt < P.MidTime && P.Age >= P.MidTime;

    const TVec2 N = Vec2Normalize(Vec2Sub(Vec2(P.X, P.Y), Vec2(double(X) + P.SpawnOffsetX, double(Y) + P.SpawnOffsetY)));
    // The tangential push acts along (-N.Y, N.X), the radial direction turned a quarter.
    P.VelocityX = static_cast<float>(P.VelocityX + (double(N.X) * P.RadialAccel - double(N.Y) * P.TangentialAccel) * Force);
    P.VelocityY = static_cast<float>(P.VelocityY + (double(N.Y) * P.RadialAccel + double(N.X) * P.TangentialAccel) * Force +
                                     double(P.Gravity) * Force);
    P.X = static_cast<float>(P.X + double(P.VelocityX) * Dt);
    P.Y = static_cast<float>(P.Y + double(P.VelocityY) * Dt);
    // A particle thrown off to infinity is dropped, never drawn.
    if (!std::isfinite(P.X) || !std::isfinite(P.Y)) continue;

    P.Spin = static_cast<float>(P.Spin + double(P.SpinStep) * Dt);
    P.Size = static_cast<float>(P.Size + double(P.SizeStep) * Dt);
    P.Frame = static_cast<float>(P.Frame + double(P.FrameStep) * Dt);
    if (Crossed) {
      // Above zero here, since Age has reached MidTime but is still below Life.
      const float R = P.Life - P.MidTime;
      P.SpinStep = (Settings.SpinEnd - P.Spin) / R;
      P.SizeStep = (Settings.SizeEnd - P.Size) / R;
      P.ColorStep = FloatColorStep(P.Color, Settings.ColorEnd, R);
    }
    TFloatColor C;
    for (int k = 0; k < 4; ++k) C.C[k] = static_cast<float>(P.Color.C[k] + double(P.ColorStep.C[k]) * Dt);
    P.Color = ClampFloatColor(C);
    FParticles[Kept++] = P;
  }
  FParticles.resize(Kept);

  if (EmitTime >= 0.0f) {
    const float Acc = static_cast<float>(double(Settings.EmitRate) * Dt + EmitCarry);
    // With rate 10 and a step of 0.25, 2.5 rounds to 2 and carries 0.5, so the next step emits 3.
    // Rounding up carries a negative rest.
    const int32_t N = RoundEven(Acc);
    EmitCarry = static_cast<float>(double(Acc) - N);
    // At full capacity the rest of N is dropped, not carried over.
    for (int32_t k = 0; k < N && ParticleCount() < FCapacity; ++k) Emit(0, 0);
  }
  // Must follow the emission, which still needs the old position.
  LastX = X;
  LastY = Y;
}

void TXParticleSystem::Draw(TGfxCanvas* Canvas, int32_t DX, int32_t DY) const {
  if (Canvas == nullptr || FParticles.empty()) return;
  auto One = [&](const TParticle& P) {
    DrawParticle(Canvas, static_cast<float>(double(DX) + P.X), static_cast<float>(double(DY) + P.Y), P);
  };
  if (Settings.DrawNewestFirst != 0)
    for (auto It = FParticles.rbegin(); It != FParticles.rend(); ++It) One(*It);
  else
    for (const TParticle& P : FParticles) One(P);
}

void TXParticleSystem::DrawParticle(TGfxCanvas* Canvas, float PX, float PY, const TParticle& P) const {
  if (Image == nullptr || !std::isfinite(PX) || !std::isfinite(PY)) return;
  const int32_t PW = Image->PatternSize().X / 2, PH = Image->PatternSize().Y / 2;
  if (double(PX) + PW < 0 || double(PY) + PH < 0 || double(PX) - PW > Canvas->ScreenWidth() ||
      double(PY) - PH > Canvas->ScreenHeight())
    return;
  Canvas->DrawImageRotated(Image, TruncSat(P.Frame), PX, PY, P.Spin, P.Size, PackFloatColor(P.Color),
                           Settings.BlendEffect);
}
