/*
 * Drives animated, particle, player and jumper sprites by hand with fixed frame times and compares
 * frames, positions, speeds and states with values worked out beforehand. A case builds a
 * WorldFixture, creates the sprite through its engine and writes the fields directly before
 * calling the method under test. The animation cases run from a table, and Spy wraps a sprite
 * class to count its virtual calls. Many expected numbers depend on the order inside one step,
 * such as moving before the velocity changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "WorldFixture.h"
#include "world/SpriteKinds.h"

namespace {

struct AnimCase {
  const char* What;
  uint8_t Mode;
  bool Loop;
  // The frames run from First to First + Count - 1: 2 and 3 cover frames 2, 3 and 4.
  int32_t First, Count;
  float StartPos;
  std::vector<int32_t> Patterns;  // PatternIndex after each 0.05 s step at 10 frames/s
  bool PlayingAfter;
};

class AnimationTest : public ::testing::TestWithParam<AnimCase> {};

TEST_P(AnimationTest, StepsWithExactFrameTimes) {
  const AnimCase& K = GetParam();
  WorldFixture W;
  auto* S = W.Engine.Create<TAnimatedSprite>();
  S->SetAnimation("ball", K.First, K.Count, 10.0f, K.Loop, false, true, K.Mode);
  // Written after SetAnimation, which leaves the position alone, so each row chooses its own
  // start.
  S->FramePos = K.StartPos;
  std::vector<int32_t> Got;
  // A step is worth 0.05 * 10 = 0.5 frame, so a pattern usually lasts two steps. Backward from 3.0
  // the position goes to 2.5 and then 2.0, and both show pattern 2.
  for (size_t i = 0; i < K.Patterns.size(); ++i) {
    S->Move(0.05f);
    Got.push_back(S->PatternIndex);
    EXPECT_EQ(S->ImageNumber, S->PatternIndex);
  }
  EXPECT_EQ(Got, K.Patterns) << K.What;
  EXPECT_EQ(S->Playing, K.PlayingAfter) << K.What;
}

// The forward rows expect pattern 4 for one step although the frames are 0 to 3: the position
// reaches 4.0 first, and only the step after it wraps to 0 or stops at 3.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationTest,
    ::testing::Values(
        AnimCase{"forward looped", amForward, true, 0, 4, 0, {0, 1, 1, 2, 2, 3, 3, 4, 0, 0, 1}, true},
        AnimCase{"forward once", amForward, false, 0, 4, 0, {0, 1, 1, 2, 2, 3, 3, 4, 3, 3}, false},
        AnimCase{"backward looped", amBackward, true, 2, 3, 3.0f, {2, 2, 4, 3, 3}, true},
        AnimCase{"backward once", amBackward, false, 2, 3, 3.0f, {2, 2, 2, 2}, false},
        // Turns once above 3 (the rate flips, the position is not clamped), and again below 0:
        // 0.05f is a hair above 0.05, so the way down reaches -7e-9, not 0, and turns there.
        AnimCase{"ping-pong looped", amPingPong, true, 0, 4, 2.5f, {3, 3, 3, 2, 2, 1, 1, 0, 0, 0, 1, 1, 2}, true},
        // Climbs into frame 4, turns above 4, and stops back in frame 0.
        AnimCase{"ping-pong once", amPingPong, false, 0, 4, 3.0f,
                 {3, 4, 4, 4, 3, 3, 2, 2, 1, 1, 0}, false}));

TEST(AnimationGuard, InactiveOrStoppedChangesNothing) {
  WorldFixture W;
  auto* S = W.Engine.Create<TAnimatedSprite>();
  S->SetAnimation("ball", 0, 4, 10.0f, true, false, true, amForward);
  S->FramePos = 1.5f;
  // 7 lies outside frames 0 to 3, so a step that wrote the pattern would show up; 0.5 s at this
  // rate is worth 5 frames.
  S->PatternIndex = 7;
  S->Active = false;
  S->Move(0.5f);
  S->Active = true;
  S->Playing = false;
  S->Move(0.5f);
  EXPECT_EQ(S->FramePos, 1.5f);
  EXPECT_EQ(S->PatternIndex, 7);
  EXPECT_EQ(S->ImageNumber, 0);
}

TEST(AnimationGuard, SetAnimationLeavesThePositionAlone) {
  WorldFixture W;
  auto* S = W.Engine.Create<TAnimatedSprite>();
  S->FramePos = 2.5f;
  S->PatternIndex = 2;
  S->SetAnimation("other", 5, 3, 4.0f, false, true, true, amPingPong);
  EXPECT_EQ(S->ImageName, "other");
  EXPECT_EQ(S->FramePos, 2.5f);
  EXPECT_EQ(S->PatternIndex, 2);
  EXPECT_TRUE(S->FlipH);
  S->SetFirstFrame(5);
  EXPECT_EQ(S->FramePos, 2.5f);  // the same first frame does not restart
  // A different first frame does restart: the position jumps from 2.5 to 1.0.
  S->SetFirstFrame(1);
  EXPECT_EQ(S->FramePos, 1.0f);
}

// Counts what the sprite kinds call through their virtual slots.
template <class Base>
class Spy : public Base {
 public:
  explicit Spy(TSpriteEngine& E) : Base(E) {}
  // Counts and then passes the call on, so the sprite still behaves as its base. Writing X or Y
  // directly, as the tests do for setup, is not counted.
  void SetX(float V) override {
    ++SetXCalls;
    Base::SetX(V);
  }
  void SetY(float V) override {
    ++SetYCalls;
    Base::SetY(V);
  }
  void Kill() override {
    ++KillCalls;
    Base::Kill();
  }
  int SetXCalls = 0, SetYCalls = 0, KillCalls = 0;
};

TEST(ParticleSprite, DiesWhenItsLifeRunsOut) {
  struct Case {
    double Life;
    int KilledInStep;
  };
  // Steps of 0.1 s pass 0.25 in the third step. Two steps of 0.1f add up to a hair more than 0.2,
  // so that life ends in the second.
  for (Case K : {Case{0.25, 3}, Case{0.2, 2}}) {
    WorldFixture W;
    auto* S = W.Engine.Create<Spy<TParticleSprite>>();
    S->LifeTime = K.Life;
    S->X = 0;
    S->Y = 0;
    S->VelocityX = 10;
    S->AccelX = 100;
    int Step = 0;
    // The bound of 10 makes a particle that does not die fail the test instead of hanging it.
    while (!S->Killed() && Step < 10) {
      S->Move(0.1f);
      ++Step;
    }
    EXPECT_EQ(Step, K.KilledInStep) << K.Life;
    EXPECT_EQ(S->KillCalls, 1);
  }
  WorldFixture W;
  auto* S = W.Engine.Create<Spy<TParticleSprite>>();
  S->X = 0;
  S->VelocityX = 10;
  S->AccelX = 100;
  S->Move(0.5f);  // moves with the velocity from before the step
  // 10 * 0.5 = 5. With the velocity after the step, 10 + 100 * 0.5 = 60, it would be 30.
  EXPECT_FLOAT_EQ(S->X, 5.0f);
  EXPECT_DOUBLE_EQ(S->VelocityX, 60.0);
  EXPECT_EQ(S->SetXCalls, 1);
}

TEST(PlayerSprite, SpeedLimitsAndDirection) {
  WorldFixture W;
  auto* S = W.Engine.Create<TPlayerSprite>();
  S->Acceleration = 100;
  S->MaxSpeed = 150;
  S->MinSpeed = 20;
  S->Speed = 100;
  S->Direction = 64 + 256;  // down; only the low byte counts
  // 100 + 100 * 1 = 200 is cut to MaxSpeed, and 320 & 255 = 64 is a quarter of the 256-step
  // circle.
  S->SpeedUp(1.0f);
  EXPECT_EQ(S->Speed, 150.0f);
  EXPECT_NEAR(S->VelocityX, 0.0f, 1e-4);
  EXPECT_FLOAT_EQ(S->VelocityY, 150.0f);
  // A marker value: recomputing the velocity from speed and direction would overwrite it.
  S->VelocityY = 1;
  S->SpeedUp(1.0f);  // at the limit: nothing at all
  EXPECT_EQ(S->VelocityY, 1.0f);
  S->Speed = 100;
  S->Direction = 128;
  // 100 - 100 = 0 is raised to MinSpeed, and direction 128, half the circle, turns it into -20
  // along X.
  S->SlowDown(1.0f);
  EXPECT_EQ(S->Speed, 20.0f);
  EXPECT_FLOAT_EQ(S->VelocityX, -20.0f);
  S->SetSpeed(1000);
  EXPECT_EQ(S->Speed, 150.0f);
  S->SetSpeed(-5);
  EXPECT_EQ(S->Speed, 20.0f);
  S->X = 0;
  S->Y = 0;
  S->Move(0.5f);
  EXPECT_FLOAT_EQ(S->X, -10.0f);
}

struct JumperFixture : WorldFixture {
  Spy<TJumperSprite>* J;
  JumperFixture() {
    J = Engine.Create<Spy<TJumperSprite>>();
    J->Gravity = 1150;
    J->JumpSpeed = 450;
    J->MaxFallSpeed = 280;
    J->X = 0;
    J->Y = 100;
  }
};

TEST(Jumper, TakeOffStep) {
  JumperFixture F;
  F.J->JumpRequest = true;
  F.J->Move(0.01f);
  EXPECT_EQ(F.J->JumpState, jsRising);
  // -450 * 0.01 + 1150 * 0.01 * 0.01 / 2 = -4.5 + 0.0575 = -4.4425; the velocity gains 1150 * 0.01
  // = 11.5.
  EXPECT_NEAR(F.J->Y, 100.0 - 4.4425, 1e-4);
  EXPECT_NEAR(F.J->VelocityY, -438.5, 1e-3);
  EXPECT_FALSE(F.J->JumpRequest);
  EXPECT_EQ(F.J->SetYCalls, 2);  // the gravity half step, then the move
}

TEST(Jumper, FallIsCappedAndRequestsWhileFallingAreDropped) {
  JumperFixture F;
  F.J->JumpState = jsFalling;
  F.J->VelocityY = 300;
  F.J->JumpRequest = true;
  F.J->Move(0.01f);
  EXPECT_EQ(F.J->JumpState, jsFalling);
  // 300 is cut to 280 before the move. The gravity of the step is added afterwards, so the
  // velocity ends above the cap.
  EXPECT_NEAR(F.J->Y, 100.0 + 2.8 + 0.0575, 1e-4);
  EXPECT_NEAR(F.J->VelocityY, 280 + 11.5, 1e-3);
  EXPECT_FALSE(F.J->JumpRequest);
  F.J->Move(0.01f);  // the request did not come back
  EXPECT_EQ(F.J->JumpState, jsFalling);
}

TEST(Jumper, RisingTurnsToFallingAndStates) {
  JumperFixture F;
  F.J->JumpState = jsRising;
  F.J->VelocityY = -5;
  // The state follows the velocity at the start of a step, so the change of sign counts one step
  // later.
  F.J->Move(0.01f);  // -5 + 11.5 > 0 after this step
  EXPECT_EQ(F.J->JumpState, jsRising);
  F.J->Move(0.01f);
  EXPECT_EQ(F.J->JumpState, jsFalling);
  EXPECT_GT(F.J->VelocityY, 0.0f);

  F.J->SetJumpState(jsRising);
  F.J->VelocityY = -10;
  // Setting the state it already has must not start the jump again, so -10 stays.
  F.J->SetJumpState(jsRising);
  EXPECT_EQ(F.J->VelocityY, -10.0f);
  F.J->SetJumpState(jsNone);
  EXPECT_EQ(F.J->VelocityY, 0.0f);
  int Before = F.J->SetYCalls;
  F.J->Move(0.01f);  // standing: only the plain move
  EXPECT_EQ(F.J->SetYCalls, Before + 1);
  F.J->JumpState = 7;  // an unknown state has no vertical physics either
  F.J->JumpRequest = true;
  F.J->Move(0.01f);
  EXPECT_EQ(F.J->JumpState, 7);
  EXPECT_EQ(F.J->VelocityY, 0.0f);
}

}  // namespace
