/*
 * Runs a player sprite frame by frame over a fake game and checks how it moves, shoots, gets hurt
 * and dies. The fixture builds a floor, places the player and lets him land, so a test begins with
 * him standing and no sounds recorded. The test then holds keys or places shots and fruit by hand,
 * steps time on and reads the sprite, the sounds and the fake game's flags. Sprites, keys, sounds
 * and random values all go through that one fake game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameFixture.h"
#include "gameplay/Actor.h"
#include "gameplay/Cartridge.h"
#include "gameplay/Fruit.h"
#include "gameplay/GameplayTables.h"

namespace {

// A power of two, so frame times and moves such as 180 / 64 = 2.8125 px add up without rounding
// error and the tests can compare floats with EXPECT_EQ.
constexpr float Dt = 1.0f / 64;

class ActorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddActorImages(C);
    Floor = Tile(tkBlock, 0, 500, 800, 32);
    Actor = C.Engine().Create<TActor>(C);
    Actor->StartX = 100;
    Actor->StartY = 400;
    Actor->StartZ = 3;
    // Respawn takes its place from the Start fields, so they must be set first. It leaves him
    // falling, which Settle then plays out.
    Actor->Respawn();
    Settle();
  }
  TTile* Tile(int32_t Kind, float X, float Y, int32_t W, int32_t H) { return MakeTile(C.Engine(), Kind, X, Y, W, H); }
  void Step(int Frames = 1) {
    for (int i = 0; i < Frames; ++i) C.Frame(Dt);
  }
  void Settle() {
    for (int i = 0; i < 200 && Actor->JumpState != jsNone; ++i) Step();
    C.Sounds.clear();
  }
  int Count(const std::string& Sound) const { return static_cast<int>(std::count(C.Sounds.begin(), C.Sounds.end(), Sound)); }
  // An enemy shot flying left into the player's body this frame.
  void ShootAt(float Power) {
    auto* s = C.Engine().Create<TCartridge>(C);
    s->SetImageName("fire1");
    s->Width = 16;
    s->Height = 8;
    s->SetX(Actor->X + 40);
    s->SetY(Actor->Y + 20);
    s->VelocityX = -400;
    s->LifeTime = 0.6f;
    s->Power = Power;
    s->Owner = coEnemy;
    s->HitShape = hsRect;
    s->Collidable = true;
    s->SetZ(20);
  }

  TFakeContext C;
  TTile* Floor = nullptr;
  TActor* Actor = nullptr;
};

TEST_F(ActorTest, SettlesWithItsFeetTwoPixelsInsideTheFloor) {
  EXPECT_EQ(Actor->JumpState, jsNone);
  EXPECT_EQ(Actor->BoxBottom, 69);  // legs 32 high at 40, less 3
  EXPECT_EQ(Actor->Y + Actor->BoxBottom, 502.0f);
  EXPECT_EQ(Actor->StandingTile(), Floor);
  EXPECT_EQ(Actor->Pose, asStandRight);
  EXPECT_EQ(Actor->ImageName, "actor_walk_ur");
  EXPECT_FALSE(Actor->Legs->Playing);  // frozen legs while standing
  EXPECT_EQ(Actor->Legs->Y, Actor->Y + 40);
}

TEST_F(ActorTest, RunsAt180PixelsASecond) {
  const float x0 = Actor->X;
  C.Hold(gkRight);
  Step(64);
  EXPECT_EQ(Actor->Pose, asWalkRight);
  EXPECT_EQ(Actor->X, x0 + 180.0f);
  EXPECT_TRUE(Actor->Legs->Playing);
  EXPECT_EQ(Actor->Legs->FrameRate, 10.0f);
}

TEST_F(ActorTest, LeftAndRightTogetherWalkLeftAndTurningKeepsTheFeet) {
  // The two facings have their feet at different places in the image, so X alone jumps on a turn.
  // X + FootLeft is where the feet are on the field, and that may change only by one frame's walk
  // of 2.8125 px.
  const float feet = Actor->X + Actor->FootLeft;
  C.Hold(gkRight);
  C.Hold(gkLeft);
  Step();
  EXPECT_EQ(Actor->Pose, asWalkLeft);
  EXPECT_EQ(Actor->ImageName, "actor_walk_ul");
  EXPECT_EQ(Actor->LegsOffsetX, 16.0f);
  EXPECT_TRUE(Actor->Legs->FlipH);
  EXPECT_EQ(Actor->X + Actor->FootLeft, feet - 180.0f * Dt);
}

TEST_F(ActorTest, JumpRisesAbout88Pixels) {
  const float y0 = Actor->Y;
  C.Hold(gkJump);
  Step();
  C.Release(gkJump);
  EXPECT_EQ(Count("jump"), 1);
  float top = y0;
  // A standing state is ignored for the first three passes, so the loop cannot end before the jump
  // is under way; after that it means he has landed.
  for (int i = 0; i < 200 && !(Actor->JumpState == jsNone && i > 2); ++i) {
    Step();
    top = std::min(top, Actor->Y);
  }
  EXPECT_NEAR(y0 - top, 450.0 * 450.0 / (2 * 1150.0), 2.0);
  EXPECT_EQ(Actor->Y, y0);
}

TEST_F(ActorTest, FireCadenceFollowsTheCooldown) {
  // Shots leave on the first frame and then once the cooldown has run down, never more than one a frame.
  for (const auto& [cooldown, gap] : {std::pair{0.3f, 20}, std::pair{0.6f, 39}}) {
    // The gap is the first whole frame by which the cooldown has run down: 0.3 s is 19.2 frames,
    // so 20, and 0.6 s is 38.4 frames, so 39.
    ShotCooldown = cooldown;
    C.Sounds.clear();
    C.Hold(gkFire);
    std::vector<int> frames;
    for (int f = 0; f < 100; ++f) {
      size_t before = C.Sounds.size();
      Step();
      if (C.Sounds.size() > before && C.Sounds.back() == "shot") frames.push_back(f);
    }
    C.Release(gkFire);
    // Lets the last cooldown run out, at most 39 frames, so the next round can again fire on its
    // frame 0.
    Step(60);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], 0);
    EXPECT_EQ(frames[1], gap);
    EXPECT_EQ(frames[2], 2 * gap);
  }
  EXPECT_EQ(Actor->ImageName, "actor_walk_ur");  // the fire look played out after release
}

TEST_F(ActorTest, ShotLeavesTheMuzzleAndExpires) {
  Actor->MuzzleY = 45;
  C.Hold(gkFire);
  Step();
  C.Release(gkFire);
  ASSERT_EQ(C.CountOf<TCartridge>(), 1);
  TCartridge* shot = nullptr;
  for (int32_t i = 0; i < C.Engine().Count(); ++i)
    if (auto* s = dynamic_cast<TCartridge*>(C.Engine().Items(i))) shot = s;
  EXPECT_EQ(Actor->ImageName, "actor_fire_ur");
  EXPECT_EQ(shot->Y, Actor->Y + 45);
  EXPECT_EQ(shot->Z(), Actor->Z() + 1);
  EXPECT_EQ(shot->VelocityX, 400.0f);
  EXPECT_EQ(shot->Width, 16);
  // It lives ShotLife (0.6 s): killed in the frame its life drops below 0.
  int frames = 0;
  // Counting starts after the launch frame, which already used up one move. 39 moves of 1/64 s
  // make 0.609 s, the first total above 0.6, and 38 of them fall in this loop.
  while (!shot->Killed() && frames < 100) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 38);  // 0.6 / (1/64) = 38.4: alive through the 38th further move
}

TEST_F(ActorTest, NoShotsWhileNoFireRuns) {
  C.MakeLevel().NoFireTime = 5;
  C.Hold(gkFire);
  Step(30);
  EXPECT_EQ(Count("shot"), 0);
}

TEST_F(ActorTest, ShotSweepsAndLeavesTheField) {
  auto* s = C.Engine().Create<TCartridge>(C);
  s->SetImageName("fire1");
  s->Width = 16;
  s->Height = 8;
  s->SetX(790);
  s->SetY(100);
  s->VelocityX = 64;  // one pixel a frame
  s->LifeTime = 100;
  s->Owner = coPlayer;
  std::vector<float> xs;
  while (!s->Killed() && xs.size() < 50) {
    Step();
    xs.push_back(s->X);
  }
  EXPECT_EQ(xs.back(), 801.0f);  // at 800 it still lives
  // The hit rectangle covers the whole move, not just the new place: the last frame goes from 800
  // to 801, so it spans 800 to 801 + 16 = 817. A fast shot therefore cannot skip over a thin
  // target.
  EXPECT_EQ(s->HitRect.Left, 800);
  EXPECT_EQ(s->HitRect.Right, 817);
}

TEST_F(ActorTest, HitTakesHealthAndBlinksForTwoSecondsThenASecondHitKills) {
  // Full health outlasts exactly one hit: 1.999 - 1.01 leaves 0.989, and a second hit takes it
  // below zero.
  ASSERT_FLOAT_EQ(Actor->Health, 1.999f);
  ShootAt(1.01f);
  Step();
  EXPECT_FLOAT_EQ(Actor->Health, 1.999f - 1.01f);
  EXPECT_EQ(Actor->InvulnerableTime, 2.0f);
  int toggles = 0;
  bool last = Actor->Visible;
  ShootAt(1.01f);  // passes through while invulnerable
  for (int i = 0; i < 128; ++i) {
    Step();
    // The time left, in quarter seconds, is rounded and odd values hide him: 2.0 s gives 8 and
    // shows, 1.859 s gives 7.44, so 7, and hides. Going from 8 down to 0 changes the parity eight
    // times, hence the toggles counted below.
    bool expected = Actor->InvulnerableTime == 0.0f || RoundEven(Actor->InvulnerableTime * 4.0f) % 2 == 0;
    EXPECT_EQ(Actor->Visible, expected) << i;
    EXPECT_EQ(Actor->Legs->Visible, Actor->Visible && Actor->LegsShown);
    if (Actor->Visible != last) ++toggles;
    last = Actor->Visible;
  }
  EXPECT_EQ(Actor->InvulnerableTime, 0.0f);
  EXPECT_TRUE(Actor->Visible);
  EXPECT_EQ(toggles, 8);  // quarter seconds
  EXPECT_FLOAT_EQ(Actor->Health, 1.999f - 1.01f);

  ShootAt(1.01f);
  Step();
  EXPECT_EQ(Actor->Pose, asDead);
  EXPECT_EQ(Actor->ImageName, "actor_dead_r");
  EXPECT_EQ(Count("dead"), 1);
  EXPECT_FALSE(Actor->Legs->Visible);
  // 8 frames at 7 a second: the life ends when the last frame (7) shows.
  int frames = 1;
  while (!C.PlayerDied && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_TRUE(C.PlayerDied);
  // With an exact frame time the position lands on frame 7 at 7/7 s.
  EXPECT_NEAR(frames * Dt, 7.0 / 7.0, 2 * Dt) << frames;
  EXPECT_FLOAT_EQ(Actor->Health, 1.999f);
}

TEST_F(ActorTest, FallingBelowTheFieldEndsTheLifeAtOnce) {
  // The floor ends at x 800, so he falls past it and the life ends by height alone, without the
  // death look.
  Actor->StartX = 900;  // nothing below
  Actor->StartY = 870;
  Actor->Respawn();
  int frames = 0;
  while (!C.PlayerDied && frames < 200) {
    Step();
    ++frames;
  }
  EXPECT_TRUE(C.PlayerDied);
  EXPECT_GT(Actor->Y, 880.0f);
  EXPECT_NE(Actor->Pose, asDead);
}

TEST_F(ActorTest, HealthChangesOnlyInPlay) {
  C.State = 16;  // paused
  // Outside play the call must leave health alone; in play this same value would start the death
  // look.
  Actor->SetHealth(-1);
  EXPECT_FLOAT_EQ(Actor->Health, 1.999f);
  EXPECT_NE(Actor->Pose, asDead);
  C.State = 27;  // the level intro counts as play
  Actor->SetHealth(0.5f);
  EXPECT_FLOAT_EQ(Actor->Health, 0.5f);
}

TEST_F(ActorTest, IdleLookAfterTenSecondsStill) {
  // 636 frames are 9.94 s and the 8 more below make 10.06 s, so the two checks bracket the ten
  // seconds.
  Step(64 * 10 - 4);
  EXPECT_EQ(Actor->ImageName, "actor_walk_ur");
  Step(8);
  EXPECT_EQ(Actor->ImageName, "actor_idle_r");
  EXPECT_FALSE(Actor->Legs->Visible);
  EXPECT_EQ(Actor->Y + Actor->BoxBottom, 502.0f);  // whole-body look: 72 - 3 from its top
  C.Hold(gkLeft);
  Step();
  EXPECT_EQ(Actor->ImageName, "actor_walk_ul");
}

TEST_F(ActorTest, HeadBreaksABrickAndSometimesAFruitHopsOut) {
  for (double roll : {0.7, 0.6}) {
    TFakeContext c;
    AddActorImages(c);
    MakeTile(c.Engine(), tkBlock, 0, 500, 800, 32);
    TTile* brick = MakeTile(c.Engine(), tkBrick, 100, 380, 32, 32);  // bottom 412: 21 px above the head
    auto* actor = c.Engine().Create<TActor>(c);
    actor->StartX = 100;
    actor->StartY = 431;
    actor->Respawn();
    for (int i = 0; i < 20; ++i) c.Frame(Dt);
    ASSERT_EQ(actor->JumpState, jsNone);
    // Queued only once he stands, so the landing frames cannot use up the roll meant for the
    // brick. A fruit needs a roll above 0.6; 0.6 itself gives none.
    c.Rnd.Floats = {roll};
    c.Hold(gkJump);
    c.Frame(Dt);
    c.Release(gkJump);
    for (int i = 0; i < 30 && !brick->Killed(); ++i) c.Frame(Dt);
    EXPECT_TRUE(brick->Killed()) << roll;
    EXPECT_EQ(c.CountOf<TParticleSprite>(), 7) << roll;
    EXPECT_EQ(c.CountOf<TGreenApple>(), roll > 0.6 ? 1 : 0) << roll;
    EXPECT_EQ(actor->JumpState, jsFalling) << "the rise ends";
  }
}

TEST_F(ActorTest, EatsAFruitAtRest) {
  auto* fruit = C.Engine().Create<TGreenApple>();
  fruit->SetImageName("Fruit1");
  fruit->Width = fruit->Height = 24;
  fruit->SetX(160);
  fruit->SetY(460);
  fruit->HitShape = hsRect;
  fruit->Collidable = true;
  C.Hold(gkRight);
  for (int i = 0; i < 64 && !fruit->Killed(); ++i) Step();
  EXPECT_TRUE(fruit->Killed());
  EXPECT_EQ(C.Score, 5);
  EXPECT_EQ(C.CountOf<TSpray>(), 16);
}

TEST_F(ActorTest, RespawnPutsThePlayerBackAtTheStartFalling) {
  C.Hold(gkRight);
  Step(30);
  C.Release(gkRight);
  Actor->StartFacing = -1;
  // No frame runs between this call and the checks, so Y is still exactly the start height.
  Actor->Respawn();
  EXPECT_EQ(Actor->Y, 400.0f);
  EXPECT_EQ(Actor->JumpState, jsFalling);
  EXPECT_EQ(Actor->Pose, asStandLeft);
  EXPECT_EQ(Actor->StandingTile(), Floor);  // kept until the next landing
  EXPECT_EQ(Actor->Legs->Z(), Actor->Z() - 1);
}

}  // namespace
