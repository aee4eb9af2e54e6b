/*
 * Checks a single particle system step by step: emission, ageing, movement, culling and drawing,
 * then the 136-byte form its settings are stored in. Tests set up a system, start it or emit by
 * hand, advance it in fixed steps and read the particles or the recorded draw calls. Two random
 * sources are kept apart: the shared particle generator, reset before each fixture test, and the
 * program's own, replaced by a fixed one that is removed again afterwards. Expected values follow
 * from the settings by arithmetic shown in the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "WorldFixture.h"
#include "assets/Stream.h"
#include "world/ParticleSystem.h"
#include "world/Random.h"

namespace {

// Answers every integer draw with one value and counts the draws.
class FixedRandom : public IRandom {
 public:
  explicit FixedRandom(int32_t V) : FV(V) {}
  // Keeps to the contract of a draw below N: a fixed value that is too large becomes 0. LastN lets
  // a test see how many choices were on offer.
  int32_t Int(int32_t N) override {
    ++Draws;
    LastN = N;
    return FV < N ? FV : 0;
  }
  // Not counted, so Draws stands for integer draws only.
  double Float() override { return 0.0; }
  int Draws = 0;
  int32_t LastN = 0;

 private:
  int32_t FV;
};

struct ParticleTest : ::testing::Test {
  FixedRandom Program{0};
  TGfxImages Images{nullptr};
  RecordingCanvas Canvas;
  TGfxImage* Image = nullptr;
  void SetUp() override {
    ParticleRandom().Reset();
    // The program keeps a pointer to a member of this fixture, so TearDown has to take it back
    // before the fixture is destroyed.
    SetProgramRandom(&Program);
    Image = AddLayoutImage(Images, "particles", 32, 32, 4);
  }
  void TearDown() override { SetProgramRandom(nullptr); }

  // Particles live 10 s, longer than these tests run, so none dies and the particle count equals
  // the number emitted. Size and colour stay constant.
  static TParticleSettings Steady(int32_t Rate, float SystemLife) {
    TParticleSettings S;
    S.EmitRate = Rate;
    S.SystemLife = SystemLife;
    S.LifeMin = S.LifeMax = 10;
    S.MidFraction = 0.5f;
    S.SizeStart = S.SizeMid = S.SizeEnd = 1;
    S.ColorStart = S.ColorMid = S.ColorEnd = 0xFFFFFFFFu;
    S.BlendEffect = 260;
    return S;
  }
};

TEST_F(ParticleTest, GeneratorStartsAtItsFixedSeed) {
  // The generator multiplies its seed by 214013, adds 2531011 and yields the top 16 bits over
  // 65535. From seed 0 the first step gives 2531011, whose top half is 38.
  const float Want[] = {38 / 65535.0f, 7719 / 65535.0f, 54006 / 65535.0f, 2437 / 65535.0f};
  for (float W : Want) EXPECT_FLOAT_EQ(ParticleRandom().Next(0, 1), W);
  ParticleRandom().Reset();
  for (float W : Want) EXPECT_FLOAT_EQ(ParticleRandom().Next(1, 0), W);  // bounds in either order
  ParticleRandom().Reset();
  // The same first two values as plain decimals, independent of the fractions above.
  EXPECT_NEAR(ParticleRandom().Next(0, 1), 0.00058, 1e-5);
  EXPECT_NEAR(ParticleRandom().Next(0, 1), 0.11778, 1e-5);
}

// One particle from a template whose every drawn field has its own range, recomputed here from
// the generator's sequence in the documented order of the 13 draws.
TEST_F(ParticleTest, GoldenEmissionFieldByField) {
  TParticleSettings S;
  S.FirstPattern = 1;
  S.LastPattern = 3;
  S.LifeMin = 1;
  S.LifeMax = 3;
  S.MidFraction = 0.25f;
  S.Direction = 0.5f;
  S.Spread = 1.0f;
  S.SpeedMin = 50;
  S.SpeedMax = 100;
  S.GravityMin = 2;
  S.GravityMax = 4;
  S.RadialMin = -3;
  S.RadialMax = -1;
  S.TangentialMin = 5;
  S.TangentialMax = 6;
  S.SizeStart = 1;
  S.SizeMid = 2;
  S.SizeEnd = 0.5f;
  S.SizeVariance = 0.5f;
  S.SpinStart = 0;
  S.SpinMid = 1;
  S.SpinEnd = 3;
  S.SpinVariance = 1;
  S.ColorStart = 0x80402010u;
  S.ColorMid = 0xFF808080u;
  S.ColorVariance = 0.5f;
  S.AlphaVariance = 1.0f;
  S.SystemLife = 5;

  TXParticleSystem Sys(10);
  Sys.SetSettings(S);
  Sys.AddEmitPoint(TPoint{5, -3});
  FixedRandom PickSecond(1);
  SetProgramRandom(&PickSecond);
  // The system isn't emitting yet, so this move leaves no trail and the path begins at (80, 40).
  // Starting first would make this move part of the path.
  Sys.MoveTo(Vec2(80, 40), false);
  Sys.Start();
  Sys.MoveBy(Vec2(20, 10), false);  // emitting: the path from (80, 40) to (100, 50)
  // Called directly, so no time passes: the new particle keeps Age 0 and the fields it was born
  // with.
  Sys.Emit(0, 0);
  ASSERT_EQ(Sys.ParticleCount(), 1);
  EXPECT_EQ(PickSecond.Draws, 1);
  // Only one emit point was added, yet the choice is out of two: index 1 is the added (5, -3),
  // after one the system already had. The choice comes from the program's generator, so it doesn't
  // use up a draw of the particle sequence.
  EXPECT_EQ(PickSecond.LastN, 2);
  const TParticle& P = Sys.Particle(0);

  uint32_t Seed = 0;
  // A second copy of the generator. Each call advances Seed, so the declarations below must stay
  // in the order in which the system draws. Moving the calls into one argument list would break
  // that, as C++ doesn't fix the order in which arguments are evaluated.
  auto R = [&](float A, float B) {
    Seed = Seed * 214013u + 2531011u;
    double Lo = std::min(A, B), Hi = std::max(A, B);
    return float(Lo + (Hi - Lo) * ((Seed >> 16) / 65535.0));
  };
  const float Life = R(1, 3);
  const float T = R(0, 1);
  // A point on the emitter's path, plus the emit point, plus up to 1 pixel either way. T is the
  // second draw, about 0.118, so the path alone gives about 82.4 here and 41.2 for Y. The casts
  // repeat the system's rounding to float.
  const float X = float(float(80 + 20 * double(T)) + 5.0 + R(-1, 1));
  const float Y = float(float(40 + 10 * double(T)) - 3.0 + R(-1, 1));
  // The spread of 1 radian is centred on the direction 0.5, so the angle lies between 0 and 1.
  const double A = 0.5 + R(0, 1) - 0.5;
  const float Speed = R(50, 100);
  const float Grav = R(2, 4), Rad = R(-3, -1), Tan = R(5, 6);
  const float Size = R(1, 1.5f), Spin = R(0, 1);
  // One draw is shared by red, green and blue and another is for alpha, so the three colour
  // channels move the same share of the way to their targets.
  const float D = R(0, 0.5f), E = R(0, 1);
  const float Mid = Life * 0.25f;

  EXPECT_FLOAT_EQ(P.Life, Life);
  EXPECT_FLOAT_EQ(P.MidTime, Mid);
  EXPECT_EQ(P.Age, 0.0f);
  EXPECT_FLOAT_EQ(P.X, X);
  EXPECT_FLOAT_EQ(P.Y, Y);
  // Holds the emitter's position minus the particle's own, taken at the end of the path, (100,
  // 50), and not at the point on it where the particle was born.
  EXPECT_FLOAT_EQ(P.SpawnOffsetX, 100 - X);
  EXPECT_FLOAT_EQ(P.SpawnOffsetY, 50 - Y);
  // Sine goes to X and cosine to Y, so angle 0 points down the screen.
  EXPECT_FLOAT_EQ(P.VelocityX, float(std::sin(A) * Speed));
  EXPECT_FLOAT_EQ(P.VelocityY, float(std::cos(A) * Speed));
  EXPECT_FLOAT_EQ(P.Gravity, Grav);
  EXPECT_FLOAT_EQ(P.RadialAccel, Rad);
  EXPECT_FLOAT_EQ(P.TangentialAccel, Tan);
  EXPECT_FLOAT_EQ(P.Size, Size);
  // A rate per second, chosen so that the size reaches SizeMid exactly when the age reaches
  // MidTime. Spin and colour work the same way.
  EXPECT_FLOAT_EQ(P.SizeStep, (2 - Size) / Mid);
  EXPECT_FLOAT_EQ(P.Spin, Spin);
  EXPECT_FLOAT_EQ(P.SpinStep, (1 - Spin) / Mid);
  EXPECT_EQ(P.Frame, 1.0f);
  // Patterns 1 to 3 are spread over the whole life and not just up to MidTime.
  EXPECT_FLOAT_EQ(P.FrameStep, 2 / Life);
  // The bytes of ColorStart and ColorMid from the lowest up: red, green, blue, alpha.
  const float Start[4] = {0x10, 0x20, 0x40, 0x80}, Target[4] = {0x80, 0x80, 0x80, 0xFF};
  for (int i = 0; i < 4; ++i) {
    const float F = i < 3 ? D : E;
    const float C = Start[i] + F * (Target[i] - Start[i]);
    EXPECT_FLOAT_EQ(P.Color.C[i], C) << i;
    EXPECT_FLOAT_EQ(P.ColorStep.C[i], (Target[i] - C) / Mid) << i;
  }
  EXPECT_EQ(ParticleRandom().Seed(), Seed);  // exactly 13 draws
}

// PerStep holds the number of new particles in each step; its length sets how many steps are run.
struct CarryCase {
  int32_t Rate;
  float SystemLife;
  float Dt;
  std::vector<int32_t> PerStep;
};

class EmissionTest : public ParticleTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(EmissionTest, CarriesFractionsOverFrames) {
  const CarryCase& K = GetParam();
  TXParticleSystem Sys(5000);
  Sys.SetSettings(Steady(K.Rate, K.SystemLife));
  Sys.Start();
  std::vector<int32_t> Got;
  int32_t Before = 0;
  for (size_t i = 0; i < K.PerStep.size(); ++i) {
    Sys.Advance(K.Dt);
    Got.push_back(Sys.ParticleCount() - Before);
    Before = Sys.ParticleCount();
  }
  EXPECT_EQ(Got, K.PerStep);
}

// 30 a second is 1.5 per step of 0.05 s: a half rounds to even, giving 2, and the difference is
// carried, so the next step gives 1. 10 a second is 0.5 and starts with 0 for the same reason. At
// 4 a second the step that reaches the system's life of 1 s emits nothing, which leaves three
// particles; the last row ends in its very first step.
INSTANTIATE_TEST_SUITE_P(Table, EmissionTest,
                         ::testing::Values(CarryCase{30, 100, 0.05f, {2, 1, 2, 1, 2, 1}},
                                           CarryCase{10, 100, 0.05f, {0, 1, 0, 1, 0, 1}},
                                           CarryCase{4, 1, 0.25f, {1, 1, 1, 0, 0}},
                                           CarryCase{1000, 0, 0.05f, {0, 0}},
                                           CarryCase{1000, 0.1f, 0.1f, {0, 0}}));

TEST_F(ParticleTest, CapacityStopsEmission) {
  TXParticleSystem Sys(3);
  Sys.SetSettings(Steady(100, 10));
  Sys.Start();
  // Ten particles are due, but there is room for three. The rest are left out without disturbing
  // those already there.
  Sys.Advance(0.1f);
  EXPECT_EQ(Sys.ParticleCount(), 3);
}

TEST_F(ParticleTest, SizeHeadsForMidThenEnd) {
  TParticleSettings S = Steady(0, 0);
  S.LifeMin = S.LifeMax = 2;
  S.MidFraction = 0.25f;
  S.SizeStart = 1;
  S.SizeMid = 3;
  S.SizeEnd = 0;
  TXParticleSystem Sys(1);
  Sys.SetSettings(S);
  // The settings have no rate and no life, so this is the only particle there will be.
  Sys.Emit(0, 0);
  // MidTime is 2 * 0.25 = 0.5 s, reached after four steps. The size is then 3, and the rate turns
  // to (0 - 3) / 1.5 = -2 a second. Steps of 0.125 are exact in binary, so the ages land right on
  // the turning points.
  for (int i = 0; i < 4; ++i) Sys.Advance(0.125f);
  EXPECT_FLOAT_EQ(Sys.Particle(0).Size, 3.0f);
  EXPECT_FLOAT_EQ(Sys.Particle(0).SizeStep, -2.0f);
  // One more second at -2 takes the size from 3 to 1.
  for (int i = 0; i < 8; ++i) Sys.Advance(0.125f);
  EXPECT_FLOAT_EQ(Sys.Particle(0).Size, 1.0f);
  for (int i = 0; i < 4; ++i) Sys.Advance(0.125f);
  EXPECT_EQ(Sys.ParticleCount(), 0);  // aged out at 2 s
  EXPECT_TRUE(Sys.Finished());
}

TEST_F(ParticleTest, FloatColourClampAndPack) {
  // 256 is cut to 255 here; unclamped, it would pack to 0, as the last line of this test shows.
  TFloatColor C = ClampFloatColor(MakeFloatColor(false, -3, 300, 128, 256));
  EXPECT_EQ(C.C[0], 0.0f);
  EXPECT_EQ(C.C[1], 255.0f);
  EXPECT_EQ(C.C[2], 128.0f);
  EXPECT_EQ(C.C[3], 255.0f);
  // Halves go to even: 254.5 gives FE, 0.5 gives 00 and 1.5 gives 02.
  EXPECT_EQ(PackFloatColor(MakeFloatColor(false, 254.5f, 0.5f, 1.5f, 255)), 0xFF0200FEu);
  // Packing doesn't clamp: NaN gives 00, 256 keeps only its low byte 00, -1 gives FF, and 1e30
  // saturates and also ends in FF.
  EXPECT_EQ(PackFloatColor(MakeFloatColor(false, NAN, 256, -1, 1e30f)), 0xFFFF0000u);  // low 8 bits of saturated
}

TEST_F(ParticleTest, CullsByHalfThePatternAgainstTheScreen) {
  struct Case {
    float X, Y;
    bool Drawn;
  };
  // The pattern is 32 wide, so a particle shows until its centre is more than 16 outside the 800
  // by 600 screen: 816 is drawn, 816.5 is not. A NaN position must count as outside, although
  // every ordered comparison with it is false.
  const Case Cases[] = {{-16, 300, true},   {-16.5f, 300, false}, {816, 300, true}, {816.5f, 300, false},
                        {400, -16, true},   {400, -16.5f, false}, {400, 616, true}, {400, 616.5f, false},
                        {NAN, 300, false}};
  TXParticleSystem Sys(1);
  Sys.SetSettings(Steady(0, 0));
  Sys.Image = Image;
  Sys.Emit(0, 0);
  for (const Case& K : Cases) {
    Canvas.Clear();
    Sys.Particle(0).X = K.X;
    Sys.Particle(0).Y = K.Y;
    Sys.Draw(&Canvas, 0, 0);
    EXPECT_EQ(Canvas.Calls.size(), K.Drawn ? 1u : 0u) << K.X << "," << K.Y;
  }
  // A system without an image must draw nothing, even with a particle well inside the screen.
  Sys.Image = nullptr;
  Canvas.Clear();
  Sys.Particle(0).X = 100;
  Sys.Draw(&Canvas, 0, 0);
  EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(ParticleTest, DrawsOneRotatedQuadPerParticleInOrder) {
  TParticleSettings S = Steady(0, 0);
  S.FirstPattern = 2;
  TXParticleSystem Sys(3);
  Sys.SetSettings(S);
  Sys.Image = Image;
  for (int i = 0; i < 3; ++i) {
    Sys.Emit(0, 0);
    Sys.Particle(i).X = 100.0f + 10 * i;
    Sys.Particle(i).Y = 50;
  }
  Sys.Particle(0).Color = MakeFloatColor(false, 1, 2, 3, 4);
  Sys.Draw(&Canvas, 5, 0);
  ASSERT_EQ(Canvas.Calls.size(), 3u);
  // The offset 5 passed to Draw is added to x = 100, and the corner lies half a pattern to the
  // left of that centre.
  EXPECT_FLOAT_EQ(Canvas.Calls[0].Quad.P[0].X, 105 - 16);
  EXPECT_FLOAT_EQ(Canvas.Calls[2].Quad.P[0].X, 125 - 16);
  EXPECT_EQ(Canvas.Calls[0].Ref.Pattern, 2);
  EXPECT_EQ(Canvas.Calls[0].Colors.C[3], 0x04030201u);
  EXPECT_EQ(Canvas.Calls[0].Effect, 260);
  // The order is reversed, so the particle emitted last, at x = 120, comes first.
  Sys.Settings.DrawNewestFirst = 1;
  Canvas.Clear();
  Sys.Draw(&Canvas, 0, 0);
  EXPECT_FLOAT_EQ(Canvas.Calls[0].Quad.P[0].X, 120 - 16);
  EXPECT_FLOAT_EQ(Canvas.Calls[2].Quad.P[0].X, 100 - 16);
}

TEST_F(ParticleTest, StopWithAndWithoutParticles) {
  TXParticleSystem Sys(100);
  Sys.SetSettings(Steady(100, 10));
  Sys.Start();
  Sys.Advance(0.1f);
  const int32_t N = Sys.ParticleCount();
  ASSERT_GT(N, 0);
  // Ends emission only: the particles live on, and the system isn't finished until they are gone.
  // Passing true, as below, removes them at once.
  Sys.Stop(false);
  Sys.Advance(0.1f);
  EXPECT_EQ(Sys.ParticleCount(), N);
  EXPECT_FALSE(Sys.Finished());
  Sys.Stop(true);
  EXPECT_EQ(Sys.ParticleCount(), 0);
  EXPECT_TRUE(Sys.Finished());
}

TEST_F(ParticleTest, MovingTheEmitter) {
  TParticleSettings S = Steady(100, 10);
  TXParticleSystem Sys(1000);
  Sys.SetSettings(S);
  Sys.MoveTo(Vec2(0, 0), false);
  Sys.Start();
  Sys.Advance(0.1f);  // ten particles about the origin
  std::vector<float> Xs;
  for (int32_t i = 0; i < Sys.ParticleCount(); ++i) Xs.push_back(Sys.Particle(i).X);

  // LastX shifts along with the particles, so this jump leaves no trail for the next emission to
  // fill.
  Sys.MoveBy(Vec2(100, 0), true);  // the whole effect shifts
  for (int32_t i = 0; i < Sys.ParticleCount(); ++i) EXPECT_FLOAT_EQ(Sys.Particle(i).X, Xs[size_t(i)] + 100);
  EXPECT_EQ(Sys.LastX, 100.0f);

  const int32_t Old = Sys.ParticleCount();
  Sys.MoveBy(Vec2(100, 0), false);  // emitting: the next ones spread over the move
  EXPECT_EQ(Sys.LastX, 100.0f);
  EXPECT_EQ(Sys.X, 200.0f);
  // Ten more particles are spread between LastX = 100 and X = 200. The bounds below ask for some
  // near each end, and for none further out than the 1 pixel of scatter allows.
  Sys.Advance(0.1f);
  float Lo = 1e9f, Hi = -1e9f;
  for (int32_t i = Old; i < Sys.ParticleCount(); ++i) {
    Lo = std::min(Lo, Sys.Particle(i).X);
    Hi = std::max(Hi, Sys.Particle(i).X);
  }
  EXPECT_LT(Lo, 130.0f);
  EXPECT_GT(Hi, 170.0f);
  EXPECT_GE(Lo, 99.0f);
  EXPECT_LE(Hi, 201.0f);

  Sys.Stop(false);
  Sys.MoveBy(Vec2(50, 0), false);  // not emitting: no trail
  // Without emission LastX follows at once to 200 + 50. Otherwise a later start would spread
  // particles over a move made while the system was stopped.
  EXPECT_EQ(Sys.LastX, 250.0f);
}

TEST_F(ParticleTest, DegenerateParticlesStayFinite) {
  TParticleSettings S = Steady(50, 10);
  // MidTime becomes 0, and the usual rate, the change divided by MidTime, would divide by zero.
  S.MidFraction = 0;  // no first phase: straight to the end values
  S.SizeEnd = 4;
  S.RadialMin = S.RadialMax = 5;
  S.TangentialMin = S.TangentialMax = 5;
  TXParticleSystem Sys(1000);
  Sys.SetSettings(S);
  Sys.Start();
  for (int i = 0; i < 10; ++i) Sys.Advance(0.1f);
  ASSERT_GT(Sys.ParticleCount(), 0);
  for (int32_t i = 0; i < Sys.ParticleCount(); ++i) {
    const TParticle& P = Sys.Particle(i);
    for (float F : {P.X, P.Y, P.VelocityX, P.VelocityY, P.Size, P.SizeStep, P.Spin, P.SpinStep, P.Color.C[0],
                    P.ColorStep.C[3]})
      ASSERT_TRUE(std::isfinite(F));
  }
  EXPECT_GT(Sys.Particle(0).SizeStep, 0.0f);  // heading for SizeEnd from the start

  // A particle sitting on its reference point gets no push that step.
  TXParticleSystem One(1);
  One.SetSettings(S);
  One.Emit(0, 0);
  TParticle& P = One.Particle(0);
  // The radial push needs a direction from the reference point. At distance zero there is none,
  // and scaling that vector to length one would give NaN.
  P.X = P.Y = 0;
  P.SpawnOffsetX = P.SpawnOffsetY = 0;
  P.VelocityX = P.VelocityY = 0;
  One.Advance(0.1f);
  EXPECT_EQ(One.Particle(0).VelocityX, 0.0f);
  EXPECT_EQ(One.Particle(0).VelocityY, 0.0f);
  EXPECT_EQ(One.Particle(0).X, 0.0f);
}

TEST_F(ParticleTest, ParticleThrownToInfinityIsDropped) {
  TXParticleSystem Sys(2);
  Sys.SetSettings(Steady(0, 0));
  Sys.Emit(0, 0);
  Sys.Emit(0, 0);
  Sys.Particle(0).VelocityX = std::numeric_limits<float>::infinity();
  // The infinite speed carries the first particle to an infinite position. It has to go without
  // taking its neighbour along.
  Sys.Advance(0.1f);
  EXPECT_EQ(Sys.ParticleCount(), 1);
}

TEST(ParticleSettingsFormat, RoundTripAndFaults) {
  TParticleSettings S;
  S.FirstPattern = 3;
  S.LastPattern = -1;
  S.BlendEffect = 260;
  S.EmitRate = 120;
  S.SystemLife = 0.4f;
  S.Direction = 3.14159f;
  S.RelativeToMotion = 1;
  S.ColorEnd = 0x00FFFFFFu;
  S.MidFraction = 0.3f;
  S.DrawNewestFirst = 1;
  auto Raw = EncodeParticleSettings(S);
  ASSERT_EQ(Raw.size(), 136u);
  // These offsets pin the stored layout: BlendEffect at byte 12, RelativeToMotion at 40 and
  // DrawNewestFirst in the last four bytes. Moving a field would make existing records unreadable.
  EXPECT_EQ(Raw[12], 4);  // 260 = $104, little-endian
  EXPECT_EQ(Raw[13], 1);
  EXPECT_EQ(Raw[40], 1);
  EXPECT_EQ(Raw[41], 0);
  EXPECT_EQ(Raw[132], 1);
  TParticleSettings Back;
  ASSERT_TRUE(DecodeParticleSettings(Raw.data(), Raw.size(), Back));
  EXPECT_EQ(Back, S);

  // A short record keeps what it covers; the rest reads as zero.
  TParticleSettings Short;
  // The cut falls in the middle of BlendEffect. Its two stored bytes still give 260, because the
  // missing upper ones count as zero.
  ASSERT_TRUE(DecodeParticleSettings(Raw.data(), 14, Short));
  EXPECT_EQ(Short.FirstPattern, 3);
  EXPECT_EQ(Short.BlendEffect, 4 | 1 << 8);
  EXPECT_EQ(Short.EmitRate, 0);
  EXPECT_EQ(Short.MidFraction, 0.0f);
  // An empty record is the one length refused here, unlike a short one.
  EXPECT_FALSE(DecodeParticleSettings(Raw.data(), 0, Short));

  // Non-finite reals become 0.
  const float Bad[] = {NAN, INFINITY, -INFINITY};
  for (float B : Bad) {
    // Byte 24 is where LifeMin is stored; each bad value overwrites the one before.
    std::memcpy(&Raw[24], &B, 4);
    ASSERT_TRUE(DecodeParticleSettings(Raw.data(), Raw.size(), Back));
    EXPECT_EQ(Back.LifeMin, 0.0f);
  }
}

TEST(ParticleSettingsFormat, LoadFromStream) {
  TXParticleSystem Sys(1);
  // A mark that shows whether a failed load has touched the settings: it must still be 7 after
  // both failures.
  Sys.Settings.EmitRate = 7;
  EXPECT_FALSE(Sys.LoadSettings(nullptr));
  TMemoryStream Empty;
  EXPECT_FALSE(Sys.LoadSettings(&Empty));
  EXPECT_EQ(Sys.Settings.EmitRate, 7);
  TParticleSettings S;
  S.EmitRate = 9;
  auto Raw = EncodeParticleSettings(S);
  std::vector<uint8_t> Longer(Raw.begin(), Raw.end());
  Longer.resize(200, 0xEE);  // bytes past 136 are not read
  TMemoryStream M(Longer);
  // The position is moved off the start on purpose: loading must read the record from the
  // beginning of the stream all the same.
  M.Seek(50);
  ASSERT_TRUE(Sys.LoadSettings(&M));
  EXPECT_EQ(Sys.Settings, S);
}

}  // namespace
