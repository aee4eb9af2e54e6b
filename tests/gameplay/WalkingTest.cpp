/*
 * Drives a bare walker over hand-placed tiles and checks how it lands, stands, steps up, is
 * stopped and falls. StandingOn and Falling put a walker into a known state, Step advances the
 * engine by one frame, and the tests read back its position, JumpState and StandingTile. A
 * walker's Y is the top of its 40 px body and its feet sink 2 px into a flat tile, so on a top at
 * 300 it stands at 300 + 2 - 40 = 262. Tests that go through several cases build a new context for
 * each, so no tile or walker carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "gameplay/GameplayTables.h"
#include "gameplay/Walking.h"

namespace {

constexpr float Dt = 1.0f / 64;  // exact in binary

// A walker with a 20 x 40 body box and feet 4 px wide at 8..12, walking at Speed px/s.
class TTestWalker : public TWalking {
 public:
  explicit TTestWalker(TSpriteEngine& E) : TWalking(E) {
    BoxRight = 20;
    BoxBottom = 40;
    FootLeft = 8;
    FootRight = 12;
    Gravity = 1150;
    JumpSpeed = 450;
    MaxFallSpeed = 280;
    HitShape = hsRect;
    Collidable = true;
  }
  void Move(float Seconds) override {
    // The order matters: the box is remembered at the old X before the sideways step, and the base
    // class moves last, so it looks for ground and walls at the new X.
    RememberBox();
    SetX(X + Speed * Seconds);
    TWalking::Move(Seconds);
  }
  // Keeps the contacts, so a test can tell touching a tile from landing on it.
  void HitBy(TSprite& Other) override { Hits.push_back(&Other); }

  float Speed = 0;
  std::vector<TSprite*> Hits;
};

class WalkingTest : public ::testing::Test {
 protected:
  TTile* Tile(int32_t Kind, float X, float Y, int32_t W, int32_t H, int32_t Z = 0) {
    return MakeTile(C.Engine(), Kind, X, Y, W, H, Z);
  }
  // Standing on Tile with its left at X.
  TTestWalker* StandingOn(TTile* T, float X) {
    auto* w = C.Engine().Create<TTestWalker>();
    w->SetZ(10);
    w->SetX(X);
    // X + 10 is the middle of the feet (8..12), the point at which the surface is taken; on a ramp
    // the height depends on it.
    w->SetY(TileSurfaceY(*T, 40, X + 10));
    w->SetJumpState(jsNone);
    w->SetStandingTile(T);
    return w;
  }
  TTestWalker* Falling(float X, float Y) {
    auto* w = C.Engine().Create<TTestWalker>();
    w->SetZ(10);
    w->SetX(X);
    w->SetY(Y);
    w->SetJumpState(jsFalling);
    return w;
  }
  void Step() { C.Engine().MoveAll(Dt); }

  TFakeContext C;
};

TEST_F(WalkingTest, StandsTwoPixelsInsideAFlatTile) {
  TTile* floor = Tile(tkBlock, 100, 300, 64, 32);
  TTestWalker* w = StandingOn(floor, 120);
  TTestWalker* f = Falling(130, 150);
  // The falling walker has 112 px to drop, which takes about half a second even with its speed
  // capped at 280, so 200 frames are plenty.
  for (int i = 0; i < 200; ++i) {
    Step();
    EXPECT_EQ(w->Y, 262.0f);
    EXPECT_EQ(w->JumpState, jsNone);
  }
  EXPECT_EQ(f->JumpState, jsNone);
  EXPECT_EQ(f->StandingTile(), floor);
  EXPECT_EQ(f->Y, 262.0f);
  EXPECT_EQ(f->HitRect.Bottom, 302);  // between frames the box is the body box
}

TEST_F(WalkingTest, WalksOffTheRightEndOnlyWhenTheFeetLeaveAndFallsFromRest) {
  TTile* floor = Tile(tkBlock, 100, 300, 64, 32);
  TTestWalker* w = StandingOn(floor, 140);
  w->Speed = 64;  // one pixel a frame
  for (int i = 0; i < 30; ++i) {
    Step();
    // The left foot may go 2 px beyond the tile's end at 164: at X 158 it is 158 + 8 - 2 = 164 and
    // the walker stands, at 159 it is 165 and it falls.
    if (w->X + w->FootLeft - 2 <= 164) {
      ASSERT_EQ(w->JumpState, jsNone) << "x " << w->X;
    } else {
      EXPECT_EQ(w->X, 159.0f);
      EXPECT_EQ(w->JumpState, jsFalling);
      // The frame that loses the ground only changes the state; speed and height start to change
      // in the next one.
      EXPECT_EQ(w->VelocityY, 0.0f);
      EXPECT_EQ(w->Y, 262.0f);
      return;
    }
  }
  FAIL() << "never fell";
}

TEST_F(WalkingTest, CrossesAJointWithoutFalling) {
  TTile* a = Tile(tkBlock, 100, 300, 64, 32);
  TTile* b = Tile(tkBlock, 164, 300, 64, 32);
  TTestWalker* w = StandingOn(a, 140);
  w->Speed = 64;
  // Sixty pixels take the walker from 140 to 200, where its feet at 208..212 are well past the
  // joint at 164.
  for (int i = 0; i < 60; ++i) {
    Step();
    ASSERT_NE(w->JumpState, jsFalling) << "frame " << i;
    EXPECT_EQ(w->Y, 262.0f);
  }
  EXPECT_EQ(w->StandingTile(), b);
}

struct TStepCase {
  const char* Name;
  int32_t Kind;
  int32_t Rise;  // how much higher the next tile's top is
  bool WalksOn;  // else: stopped (solid) or passes in front (platform, ramp)
};

TEST_F(WalkingTest, StepsUpOntoTheNextTile) {
  // Each pair lies on both sides of a limit: a solid tile may be 2 px higher than the current one,
  // a platform or half ramp 4 px.
  const TStepCase cases[] = {
      {"solid 2 px", tkBlock, 2, true},       {"solid 3 px", tkBlock, 3, false},
      {"platform 4 px", tkPlatform, 4, true}, {"platform 5 px", tkPlatform, 5, false},
      {"half ramp 4 px", tkHalfRampDown, 4, true}, {"half ramp 5 px", tkHalfRampDown, 5, false},
  };
  for (const TStepCase& k : cases) {
    TFakeContext fresh;
    TTile* a = MakeTile(fresh.Engine(), tkBlock, 100, 300, 64, 32);
    TTile* b = MakeTile(fresh.Engine(), k.Kind, 164, static_cast<float>(300 - k.Rise), 64, 32);
    auto* w = fresh.Engine().Create<TTestWalker>();
    w->SetZ(10);
    w->SetX(130);
    w->SetY(262);
    w->SetJumpState(jsNone);
    w->SetStandingTile(a);
    w->Speed = 64;
    float maxX = 0;
    bool wasOnB = false;
    for (int i = 0; i < 60; ++i) {
      fresh.Engine().MoveAll(Dt);
      maxX = std::max(maxX, w->X);
      // Both must hold in the same frame, as a standing tile alone does not show that the walker
      // has landed.
      wasOnB = wasOnB || (w->StandingTile() == b && w->JumpState == jsNone);
    }
    EXPECT_EQ(wasOnB, k.WalksOn) << k.Name;
    if (!k.WalksOn && SolidTiles.Contains(k.Kind)) {
      // The body is 20 px wide, so at X 144 its right side touches the wall at 164.
      EXPECT_LE(maxX, 144.0f) << k.Name << ": a wall stops";
    }
    if (!k.WalksOn && !SolidTiles.Contains(k.Kind)) {
      // Beyond 144, where a wall would have held it.
      EXPECT_GT(maxX, 150.0f) << k.Name << ": passes in front";
    }
  }
}

TEST_F(WalkingTest, SolidTileIsAWallOnlyMoreThanFourPixelsAboveTheFeet) {
  // The feet stand at 302; a block whose top is 298 is a step, 297 a wall.
  for (const auto& [top, wall] : {std::pair{298, false}, std::pair{297, true}}) {
    TFakeContext fresh;
    TTile* floor = MakeTile(fresh.Engine(), tkBlock, 0, 300, 400, 32);
    MakeTile(fresh.Engine(), tkBlock, 200, static_cast<float>(top), 32, 32);
    auto* w = fresh.Engine().Create<TTestWalker>();
    w->SetZ(10);
    w->SetX(170);
    w->SetY(262);
    w->SetJumpState(jsNone);
    w->SetStandingTile(floor);
    w->Speed = 64;
    for (int i = 0; i < 30; ++i) fresh.Engine().MoveAll(Dt);
    // A wall at 200 keeps X at 180 or less, while a free walk of 30 frames ends at 200, so 190
    // tells the two apart.
    EXPECT_EQ(w->X < 190.0f, wall) << "top " << top << " x " << w->X;
  }
}

TEST_F(WalkingTest, WallOnTheLeftLeavesATwoPixelGap) {
  TTile* floor = Tile(tkBlock, 0, 300, 400, 32);
  Tile(tkWall, 50, 200, 32, 100);
  TTestWalker* w = StandingOn(floor, 100);
  w->Speed = -64;
  std::vector<float> xs;
  for (int i = 0; i < 60; ++i) {
    float before = w->X;
    Step();
    // The walker heads left, so X can grow only when the wall at 50..82 pushes it back out, and
    // that must leave it at 84.
    if (w->X > before) {
      EXPECT_EQ(w->X + w->BoxLeft, 82.0f + 2.0f);
    }
    xs.push_back(w->X);
  }
  EXPECT_GE(*std::min_element(xs.begin(), xs.end()), 82.0f);
  EXPECT_NE(std::find(xs.begin(), xs.end(), 84.0f), xs.end());
}

TEST_F(WalkingTest, SpringThrowsAFallingWalkerUp) {
  TTile* spring = Tile(tkSpring, 100, 268, 32, 32);
  spring->SetImageName("spring");
  TTestWalker* w = Falling(106, 150);
  int frame = 0;
  // Stops in the very frame of the landing, since the next one already throws the walker up.
  while (w->JumpState != jsNone && frame < 200) {
    Step();
    ++frame;
  }
  ASSERT_EQ(w->JumpState, jsNone);
  // 268 - 40 = 228, where an ordinary block would give 230.
  EXPECT_EQ(w->Y, 228.0f);  // feet on the image top, not the box top
  EXPECT_TRUE(w->JumpRequest);
  EXPECT_EQ(w->JumpSpeed, 780.0f);
  EXPECT_EQ(spring->ImageName, "Spring1");
  EXPECT_EQ(spring->FrameCount, 6);
  Step();
  EXPECT_EQ(w->JumpState, jsRising);
  // The jump starts one step after the landing, and gravity already counts in it: -780 + 1150 / 64
  // = -762.03125.
  EXPECT_EQ(w->VelocityY, static_cast<float>(-780.0 + 1150.0 * Dt));
}

TEST_F(WalkingTest, RisingPastASpringDoesNothing) {
  TTile* spring = Tile(tkSpring, 100, 268, 32, 32);
  spring->SetImageName("spring");
  TTestWalker* w = Falling(106, 280);
  // Falling is used only to place the walker; standing with a jump requested makes the next step
  // launch it. Its feet start at 320, below the spring's top at 268, and rise through the spring.
  // At 450 px/s the top of the jump is about 25 frames away, so all 8 frames are on the way up.
  w->SetJumpState(jsNone);
  w->JumpRequest = true;
  w->JumpSpeed = 450;
  for (int i = 0; i < 8; ++i) {
    Step();
    EXPECT_EQ(w->JumpState, jsRising);
  }
  EXPECT_EQ(w->JumpSpeed, 450.0f);
  EXPECT_EQ(spring->ImageName, "spring");
}

// Z sets the order of the list here, so the tile at 300 comes before the one at 299. Landing on
// the higher tile would give Y 261 instead of 262.
TEST_F(WalkingTest, FirstLandTileInTheListWinsOverAHigherOne) {
  TTile* lower = Tile(tkBlock, 100, 300, 64, 32, 0);
  Tile(tkBlock, 100, 299, 64, 32, 1);
  TTestWalker* w = Falling(120, 263);  // feet at 303, inside both
  Step();
  EXPECT_EQ(w->JumpState, jsNone);
  EXPECT_EQ(w->StandingTile(), lower);
  EXPECT_EQ(w->Y, 262.0f);
}

TEST_F(WalkingTest, FullRampsAreNeverLandedOn) {
  for (int32_t kind : {tkRampUp, tkRampDown}) {
    TFakeContext fresh;
    MakeTile(fresh.Engine(), kind, 100, 300, 64, 32);
    auto* w = fresh.Engine().Create<TTestWalker>();
    w->SetZ(10);
    w->SetX(120);
    w->SetY(200);
    w->SetJumpState(jsFalling);
    for (int i = 0; i < 64; ++i) fresh.Engine().MoveAll(Dt);
    EXPECT_EQ(w->JumpState, jsFalling) << kind;
    // The ramp ends at 332, so at Y 340 the whole body, not just the feet, has passed through it.
    EXPECT_GT(w->Y, 340.0f) << kind;
    EXPECT_FALSE(w->Hits.empty());  // it did touch the ramp
  }
}

TEST_F(WalkingTest, FollowsAHalfRamp) {
  TTile* ramp = Tile(tkHalfRampUp, 100, 300, 64, 32);
  // X 90 puts the middle of the feet on the ramp's left end at 100; 50 frames later it is at 150,
  // past the ramp's middle at 132.
  TTestWalker* w = StandingOn(ramp, 90);
  w->Speed = 64;
  for (int i = 0; i < 50; ++i) {
    Step();
    ASSERT_EQ(w->JumpState, jsNone);
    EXPECT_EQ(w->Y, TileSurfaceY(*ramp, 40, w->X + 10));
  }
  EXPECT_EQ(w->Y, 262.0f);  // past the middle: the flat top
}

// Collided holds the last test of the contacts, which go over the list from its end: the first
// sprite in the list other than the walker, whether or not it lies near.
TEST_F(WalkingTest, CollidedIsTheTestOfTheFirstSpriteInTheList) {
  const struct {
    const char* What;
    int32_t WalkerZ;
    bool FarSpriteFirst;
    bool Collided;
  } Cases[] = {
      {"the floor first", 10, false, true},
      {"the walker first, then the floor", -10, false, true},
      {"a far sprite first", 10, true, false},
  };
  for (const auto& K : Cases) {
    TFakeContext Fresh;
    TTile* floor = MakeTile(Fresh.Engine(), tkBlock, 100, 300, 64, 32, 0);
    // Z -5 places this sprite ahead of the floor at 0, and at 2000 it cannot touch the walker, so
    // the last test made is a miss although the walker stands on the floor.
    if (K.FarSpriteFirst) MakeTile(Fresh.Engine(), tkDecor, 2000, 2000, 32, 32, -5);
    auto* w = Fresh.Engine().Create<TTestWalker>();
    w->SetZ(K.WalkerZ);
    w->SetX(120);
    w->SetY(TileSurfaceY(*floor, 40, 130));
    w->SetJumpState(jsNone);
    w->SetStandingTile(floor);
    for (int Frame = 0; Frame < 3; ++Frame) {
      Fresh.Engine().MoveAll(Dt);
      ASSERT_EQ(w->JumpState, jsNone) << K.What;
      EXPECT_EQ(w->Collided, K.Collided) << K.What << ", frame " << Frame;
    }
  }
}

TEST_F(WalkingTest, BrokenBrickUnderAWalkerLeavesNothingToStandOn) {
  TTile* brick = Tile(tkBrick, 100, 300, 64, 32);
  TTestWalker* w = StandingOn(brick, 120);
  Step();
  // The brick is only marked as killed here and still exists until FreeKilled, yet the walker must
  // stop reporting it at once.
  brick->Kill();
  EXPECT_EQ(w->StandingTile(), nullptr);
  Step();
  EXPECT_EQ(w->JumpState, jsFalling);
  C.Engine().FreeKilled();
  // The brick is gone for good now, so these steps show that the walker keeps falling without
  // relying on its old tile.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(w->StandingTile(), nullptr);
  EXPECT_GT(w->Y, 262.0f);
}

}  // namespace
