#include <gtest/gtest.h>

#include <algorithm>

#include "EnemyFixture.h"
#include "gameplay/Actor.h"
#include "gameplay/Cartridge.h"
#include "gameplay/GameplayTables.h"

namespace {

constexpr float Dt = 1.0f / 64;
constexpr float FloorFeet = 502;  // 2 px inside the floor's top at 500

class EnemyTest : public TLevelTest {
 protected:
  // Steps until the enemy stands on the floor.
  void Land(TEnemy* E) {
    for (int i = 0; i < 256 && E->JumpState != jsNone; ++i) Step(1);
    ASSERT_EQ(E->JumpState, jsNone);
  }
  TActor* Player() { return Level->Actor; }
};

TEST(WaypointIndex, WrapsWithATrueModulo) {
  struct Case {
    int64_t From;
    int32_t Step;
    int32_t Expected;
  };
  const Case cases[] = {{0, 1, 1}, {2, 1, 0}, {0, -1, 2}, {1, -1, 0}, {0, -5, 1}, {2, 0x7FFFFFFF, 0}, {-1, 0, 2}};
  for (const Case& c : cases) EXPECT_EQ(WrapIndex(c.From + c.Step, 3), c.Expected) << c.From << " " << c.Step;
}

TEST_F(EnemyTest, WalksAtItsSpeedAndTurnsAtTheWall) {
  Load(FixtureField(2) + "enemy 1 600 420\n");
  TEnemy* e = EnemyOfKind(1);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->WalkSpeed, 70.0f);  // easy, a random part of 0
  EXPECT_EQ(e->ImageName, "e1_jump");
  Land(e);
  EXPECT_EQ(e->Y + e->BoxBottom, FloorFeet);
  EXPECT_EQ(e->ImageName, "e1_go");
  EXPECT_EQ(e->State, esWalkRight);
  const float x = e->X;
  Step(1);
  EXPECT_EQ(e->X, x + 70.0f / 64);
  int frames = 0;
  while (e->State == esWalkRight && frames++ < 64 * 5) Step(1);
  ASSERT_EQ(e->State, esWalkLeft);
  EXPECT_TRUE(e->FlipH);
  EXPECT_EQ(e->X + e->BoxRight, 768.0f - 2.0f);  // pushed off the wall like any walker
}

TEST_F(EnemyTest, TwoWalkingTheSameWayTurnApart) {
  Load(FixtureField(2, 40) + "enemy 2 300 420\nenemy 1 400 420\n");
  TEnemy* fast = EnemyOfKind(2);
  TEnemy* slow = EnemyOfKind(1);
  Land(fast);
  Land(slow);
  while (fast->HitRect.Right < slow->HitRect.Left) Step(1);
  Step(1);
  EXPECT_EQ(fast->State, esWalkLeft);
  EXPECT_EQ(slow->State, esWalkRight);
}

TEST_F(EnemyTest, PatrolsBetweenItsWaypoints) {
  // Standing Y on the floor is 502 - 44 = 458.
  Load(FixtureField(2, 40) + "enemy 1 400 438 path 300,458 500,458\n");
  TEnemy* e = EnemyOfKind(1);
  Land(e);
  float turnLeftAt = 0, turnRightAt = 0;
  uint8_t last = e->State;
  for (int i = 0; i < 64 * 8; ++i) {
    Step(1);
    if (e->State != last && e->State == esWalkLeft && turnLeftAt == 0) turnLeftAt = e->X;
    if (e->State != last && e->State == esWalkRight && turnRightAt == 0) turnRightAt = e->X;
    last = e->State;
  }
  // Turned within 20 px of each waypoint.
  // (recorded after the frame's step of 70/64 px the new way).
  EXPECT_GT(turnLeftAt + 70.0f / 64, 480.0f);
  EXPECT_LT(turnLeftAt + 70.0f / 64, 481.2f);
  EXPECT_LT(turnRightAt - 70.0f / 64, 320.0f);
  EXPECT_GT(turnRightAt - 70.0f / 64, 318.8f);
}

struct LedgeCase {
  const char* Kind;
  bool Climbs;
};

class LedgeTest : public EnemyTest, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeTest, ClimbsAPlatformFiftyPixelsUpButNotAWall) {
  // A kind-7 enemy (40 x 40, standing at Y 462) with a waypoint pair under and on the tile.
  Load(FixtureField(2, 40) + "block " + GetParam().Kind +
       " plank 400 452\n"
       "enemy 7 300 442 path 340,462 430,412\n");
  TEnemy* e = EnemyOfKind(7);
  Land(e);
  int requested = -1, leftGround = -1;
  float xAtRequest = 0;
  for (int i = 0; i < 64 * 3 && leftGround < 0; ++i) {
    Step(1);
    if (requested < 0 && e->JumpRequest) {
      requested = i;
      xAtRequest = e->X;
      EXPECT_EQ(e->ImageName, "e7_jump");
    }
    if (requested >= 0 && e->JumpState == jsNone) {
      // The take-off plays on the spot until its jump frame.
      EXPECT_LT(e->FramePos, 2.0f + 6.0f / 64);
      EXPECT_EQ(e->X, xAtRequest);
    }
    if (requested >= 0 && e->JumpState != jsNone) leftGround = i;
  }
  if (!GetParam().Climbs) {
    EXPECT_EQ(requested, -1);
    return;
  }
  ASSERT_GE(requested, 0);
  // 18 / 3 frames a second: 22 frames of 1/64 s bring the take-off to frame 2, and the enemy
  // leaves the ground in the frame after.
  EXPECT_EQ(leftGround - requested, 23);
  for (int i = 0; i < 64 && !(e->JumpState == jsNone && e->StandingTile()); ++i) Step(1);
  ASSERT_NE(e->StandingTile(), nullptr);
  EXPECT_EQ(e->StandingTile()->Kind, tkPlatform);
  EXPECT_EQ(e->Y + e->BoxBottom, 454.0f);
}

INSTANTIATE_TEST_SUITE_P(Tiles, LedgeTest, ::testing::Values(LedgeCase{"platform", true}, LedgeCase{"wall", false}));

// The type bits of a map entry become behaviour flags, and each flag shows in play. Scenes, the
// farmer at x 100 on the floor unless said:
// - on his level: the enemy starts at x 400 walking away from him;
// - under him: he stands on a plank 50 px over the floor, the enemy right under that plank;
// - over him: the enemy patrols that plank (waypoints at both ends), the farmer on the floor;
// - out of reach: the enemy at x 600, beyond any attack range for the first 1.5 s.
enum class TScene { OnHisLevel, UnderHim, OverHim, OutOfReach };

struct TFlagCase {
  const char* Name;
  int32_t Kind;
  const char* Options;  // flag words and raw bits of the entry
  int32_t Flags;        // the enemy's flags after the build
  TScene Scene;
  bool Acts;  // turns to him / jumps up to him / drops down to him / attacks
};

class FlagTest : public EnemyTest, public ::testing::WithParamInterface<TFlagCase> {};

TEST_P(FlagTest, TypeBitsBecomeFlagsThatShowInPlay) {
  const TFlagCase& c = GetParam();
  const std::string k = std::to_string(c.Kind) + " ";
  const std::string field = "title flags\nbackground bg1\nmax-active 2\nclouds fly\nblock block floor 0 500\n"
                            "block wall wall 0 0\nblock wall wall 768 0\n";
  switch (c.Scene) {
    case TScene::OnHisLevel:
      Load(field + "player 100 400 right\nenemy " + k + "400 440 step=1 " + c.Options + "\n");
      break;
    case TScene::UnderHim:
      Load(field + "block platform plank 400 452\nplayer 400 340 right\nenemy " + k + "420 440 " + c.Options + "\n");
      break;
    case TScene::OverHim:
      Load(field + "block platform plank 400 452\nplayer 100 400 right\nenemy " + k + "420 400 " + c.Options +
           " path 404,414 452,414\n");
      break;
    case TScene::OutOfReach:
      Load(field + "player 100 400 right\nenemy " + k + "600 430 step=-1 " + c.Options + "\n");
      break;
  }
  auto* e = dynamic_cast<TActionEnemy*>(EnemyOfKind(c.Kind));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Flags, c.Flags);
  TActor* p = Player();
  bool acted = false;
  // Long enough to act, too short for a patrol to bring it in range by itself.
  for (int i = 0; i < 64 * 3 / 2; ++i) {
    Step(1);
    p->InvulnerableTime = 0;  // he stays a target whatever touches him
    const bool landed = p->JumpState == jsNone && e->JumpState == jsNone;
    switch (c.Scene) {
      case TScene::OnHisLevel:
        acted = acted || (landed && e->State == esWalkLeft && e->X > 300);
        break;
      case TScene::UnderHim:
        acted = acted || (e->JumpState == jsNone && e->StandingTile() && e->StandingTile()->Kind == tkPlatform);
        break;
      case TScene::OverHim:
        acted = acted || (e->JumpState == jsNone && e->Y + e->BoxBottom == FloorFeet);
        break;
      case TScene::OutOfReach:
        acted = acted || e->State == esAttack;
        break;
    }
  }
  EXPECT_EQ(acted, c.Acts);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FlagTest,
    ::testing::Values(
        TFlagCase{"NoneKeepsWalkingAway", 1, "", efRangeCheck, TScene::OnHisLevel, false},
        TFlagCase{"ChaseTurnsToHim", 1, "chase", efChase | efRangeCheck, TScene::OnHisLevel, true},
        TFlagCase{"FollowAloneDoesNotChase", 1, "follow", efFollowVertical | efRangeCheck, TScene::OnHisLevel, false},
        TFlagCase{"NoneStaysBelow", 7, "", efRangeCheck, TScene::UnderHim, false},
        TFlagCase{"FollowJumpsUpToHim", 7, "follow", efFollowVertical | efRangeCheck, TScene::UnderHim, true},
        TFlagCase{"ChaseAloneDoesNotClimb", 7, "chase", efChase | efRangeCheck, TScene::UnderHim, false},
        TFlagCase{"NoneKeepsItsPatrol", 7, "", efRangeCheck, TScene::OverHim, false},
        TFlagCase{"FollowDropsDownToHim", 7, "follow", efFollowVertical | efRangeCheck, TScene::OverHim, true},
        TFlagCase{"PodWaitsForHim", 3, "", efFireAtPlayer | efFacePlayer | efRangeCheck, TScene::OutOfReach, false},
        TFlagCase{"AlwaysPodFiresAnyway", 3, "always", efAlwaysAct | efFireAtPlayer | efFacePlayer | efRangeCheck,
                  TScene::OutOfReach, true},
        TFlagCase{"AlwaysPepperFlamesAnyway", 6, "always", efAlwaysAct | efFireAtPlayer | efRangeCheck,
                  TScene::OutOfReach, true},
        TFlagCase{"AlwaysWithoutAnAttackDoesNothing", 1, "always", efAlwaysAct | efRangeCheck, TScene::OutOfReach,
                  false},
        TFlagCase{"AllThree", 8, "chase follow always", efChase | efFollowVertical | efAlwaysAct | efRangeCheck,
                  TScene::OnHisLevel, true},
        // Bit 4 and the bits above 7 mean nothing.
        TFlagCase{"BitFourIgnored", 1, "bits=16", efRangeCheck, TScene::OnHisLevel, false},
        TFlagCase{"HighBitsIgnored", 1, "bits=256 chase", efChase | efRangeCheck, TScene::OnHisLevel, true}),
    [](const ::testing::TestParamInfo<TFlagCase>& Info) { return std::string(Info.param.Name); });

TEST_F(EnemyTest, ASpringThrowsAnEnemyAtOnce) {
  // A kind-6 enemy dropped onto a spring: no take-off wait, so it does not hover there.
  Load(FixtureField(2, 40) + "block spring spring 400 468\nenemy 6 392 400\n");
  TEnemy* e = EnemyOfKind(6);
  e->WalkSpeed = 0;
  int thrown = -1;
  float highest = 1000;
  for (int i = 0; i < 64 * 2; ++i) {
    Step(1);
    if (thrown < 0 && e->JumpState == jsRising) thrown = i;
    highest = std::min(highest, e->Y + e->BoxBottom);
  }
  ASSERT_GE(thrown, 0);
  EXPECT_LT(highest, 468.0f - 200);  // about 265 px over the spring
}

TEST_F(EnemyTest, AFarmerDyingOnASpringUnderABlockStillLosesHisLife) {
  Load(FixtureField(2, 290) + "block spring spring 300 468\nblock block stone 300 340\nenemy 1 600 438\n");
  TActor* p = Player();
  Step(1);
  p->SetY(380);
  p->SetJumpState(jsFalling);
  p->SetHealth(-1);
  ASSERT_EQ(p->Pose, asDead);
  int frames = 0;
  while (!C.PlayerDied && frames++ < 64 * 4) Step(1);
  EXPECT_TRUE(C.PlayerDied);
  EXPECT_LT(frames, 64 * 2);  // 8 frames at 7 a second, whatever the bounces
}

TEST_F(EnemyTest, ShotStunsThenTheEnemyWalksOnTheWayItFaced) {
  Load(FixtureField(2) + "enemy 1 330 438 step=-1\n");
  TEnemy* e = EnemyOfKind(1);
  Land(e);
  C.Hold(gkFire);
  Step(1);
  C.Release(gkFire);
  for (int i = 0; i < 64 && !(e->StunTimer > 0); ++i) Step(1);
  ASSERT_GT(e->StunTimer, 0.0f);
  EXPECT_EQ(e->StunTimer, 8.0f);  // easy; set in this frame's shot move, after the enemy moved
  EXPECT_EQ(e->State, esStunnedLeft);
  EXPECT_EQ(e->ImageName, "e1_alarm");
  const float x = e->X;
  const float stunnedAt = 8.0f;
  int frames = 0;
  while (e->StunTimer > 0) {
    Step(1);
    ++frames;
    if (e->StunTimer > 0) {
      ASSERT_EQ(e->X, x);
    }
  }
  EXPECT_EQ(frames, static_cast<int>(stunnedAt * 64));
  // In the frame the stun ends it walks on.
  EXPECT_EQ(e->State, esWalkLeft);
  EXPECT_EQ(e->ImageName, "e1_go");
  EXPECT_EQ(e->X, x - 70.0f / 64);
}

TEST_F(EnemyTest, StarsAreDrawnOnlyWhileStunnedAndOpaque) {
  C.Manager.Image = C.AddImage("particles", 32, 32);
  Load(FixtureField(2, 40) + "enemy 1 330 438\n");
  TEnemy* e = EnemyOfKind(1);
  Land(e);
  ASSERT_TRUE(e->StunStars.Alive());
  EXPECT_EQ(e->StunStars.Get()->Name, "dontpaint");
  auto drawnParticles = [&] {
    C.Canvas.Calls.clear();
    Step(1);
    return std::count_if(C.Canvas.Calls.begin(), C.Canvas.Calls.end(),
                         [&](const TDrawCall& d) { return d.Image == C.Manager.Image && d.Image != nullptr; });
  };
  Step(16);  // the stars have particles by now
  EXPECT_EQ(drawnParticles(), 0);
  e->Stun();
  EXPECT_GT(drawnParticles(), 0);
  e->SetAlpha(200);
  EXPECT_EQ(drawnParticles(), 0);
}

TEST_F(EnemyTest, StompOnAStunnedEnemyKillsItAndTheLastDeathEndsTheLevel) {
  TGameLevel& L = Load(FixtureField(2, 40) + "enemy 3 400 434\n");
  TEnemy* e = EnemyOfKind(3);
  Land(e);
  EXPECT_EQ(L.EnemiesLeft, 1);
  e->Stun();
  TActor* p = Player();
  p->SetX(e->X);
  p->SetY(e->Y - 120);
  p->SetJumpState(jsFalling);
  for (int i = 0; i < 64 && !e->Killed(); ++i) Step(1);
  ASSERT_TRUE(e->Killed());
  EXPECT_EQ(C.Score, 300);
  EXPECT_NE(std::find(C.Sounds.begin(), C.Sounds.end(), "monster_dead"), C.Sounds.end());
  EXPECT_EQ(L.EnemiesLeft, 0);
  EXPECT_TRUE(C.LevelDone);
  EXPECT_EQ(p->Pose, asFront);
  // The bounce: 360 px/s up in the next frame.
  Step(1);
  EXPECT_EQ(p->JumpState, jsRising);
  EXPECT_FLOAT_EQ(p->VelocityY, -360.0f + 1150.0f / 64);
}

TEST_F(EnemyTest, FallingOntoAWalkingEnemyDoesNothing) {
  Load(FixtureField(2, 40) + "enemy 1 400 438\n");
  TEnemy* e = EnemyOfKind(1);
  Land(e);
  e->WalkSpeed = 0;
  TActor* p = Player();
  p->SetX(e->X - 4);
  p->SetY(e->Y - 90);
  p->SetJumpState(jsFalling);
  const float health = p->Health;
  for (int i = 0; i < 8; ++i) Step(1);
  EXPECT_FALSE(e->Killed());
  EXPECT_EQ(p->Health, health);
}

TEST_F(EnemyTest, ATouchHurtsAndGivesTwoSecondsOfCover) {
  Load(FixtureField(2, 100) + "enemy 2 300 438 step=-1\n");
  TActor* p = Player();
  for (int i = 0; i < 64 * 3 && !(p->InvulnerableTime > 0); ++i) Step(1);
  EXPECT_FLOAT_EQ(p->Health, 1.999f - 1.01f);
  EXPECT_EQ(p->InvulnerableTime, 2.0f);
}

TEST_F(EnemyTest, PodFiresAtMostOneShotEveryFourSeconds) {
  Load(FixtureField(2, 100) + "enemy 3 400 434 step=-1\n");
  TActor* p = Player();
  std::vector<int> pops;
  for (int i = 0; i < 64 * 10; ++i) {
    p->InvulnerableTime = 100;  // shots and touches pass through
    const size_t before = C.Sounds.size();
    Step(1);
    for (size_t s = before; s < C.Sounds.size(); ++s)
      if (C.Sounds[s] == "pop") pops.push_back(i);
  }
  ASSERT_GE(pops.size(), 2u);
  for (size_t i = 1; i < pops.size(); ++i) EXPECT_GE(pops[i] - pops[i - 1], 4 * 64);
}

TEST_F(EnemyTest, PodShotHurtsThePlayer) {
  Load(FixtureField(2, 100) + "enemy 3 400 434 step=-1\n");
  TActor* p = Player();
  TEnemy* e = EnemyOfKind(3);
  for (int i = 0; i < 64 * 4 && !(p->InvulnerableTime > 0); ++i) Step(1);
  ASSERT_GT(p->InvulnerableTime, 0.0f);
  EXPECT_FLOAT_EQ(p->Health, 0.999f);
  EXPECT_FALSE(e->Killed());
  EXPECT_NE(std::find(C.Sounds.begin(), C.Sounds.end(), "pop"), C.Sounds.end());
  EXPECT_EQ(e->AttackKind, akShortShot);
  EXPECT_EQ(e->MuzzleY, 34);  // (0 + 48) div 2 + 10
}

TEST_F(EnemyTest, PepperFlamesWithinRangeAndStopsWhenThePlayerLeavesTheBand) {
  Load(FixtureField(2, 100) + "enemy 6 300 434 step=-1\n");
  TActor* p = Player();
  TEnemy* e = EnemyOfKind(6);
  for (int i = 0; i < 64 * 3 && !e->FlameEffect.Alive(); ++i) Step(1);
  ASSERT_TRUE(e->FlameEffect.Alive());
  EXPECT_EQ(e->State, esAttack);
  EXPECT_TRUE(e->FlipH);
  EXPECT_LT(e->X + 24 - 118, 130.0f);  // centres within the range
  const float before = p->Health;
  Step(32);
  EXPECT_NEAR(p->Health, before - 0.6f * 0.5f, 1e-4);
  EXPECT_EQ(p->InvulnerableTime, 0.0f);  // a flame gives no cover
  TXParticleSystem* flame = e->FlameEffect.Get();
  EXPECT_TRUE(flame->Emitting());
  C.Hold(gkJump);
  for (int i = 0; i < 32 && e->FlameEffect.Alive(); ++i) Step(1);
  EXPECT_FALSE(e->FlameEffect.Alive() && e->FlameEffect.Get()->Emitting());
}

TEST_F(EnemyTest, ChiliLungesForwardAndHurtsByTouch) {
  Load(FixtureField(2, 100) + "enemy 4 250 438 step=-1\n");
  TActor* p = Player();
  TEnemy* e = EnemyOfKind(4);
  Land(e);
  float xBefore = 0, feetBefore = 0;
  while (e->State != esAttack) {
    xBefore = e->X;
    feetBefore = e->Y + e->BoxBottom;
    Step(1);
  }
  EXPECT_EQ(e->ImageName, "e4_fire");
  // Feet 51..55 from the left of the 64 px image instead of 20..24: the body moves 31 px ahead.
  EXPECT_EQ(e->FootLeft, 51.0f);
  EXPECT_EQ(e->FootRight, 55.0f);
  // The attack starts before the frame's walk, so only the lunge moves it.
  EXPECT_EQ(e->X, xBefore - 31);
  EXPECT_EQ(e->Y + e->BoxBottom, feetBefore);
  // A lunge from the edge of its range falls just short; the next ones reach.
  for (int i = 0; i < 128 && !(p->InvulnerableTime > 0); ++i) Step(1);
  EXPECT_NE(std::find(C.Sounds.begin(), C.Sounds.end(), "fire4"), C.Sounds.end());
  EXPECT_FLOAT_EQ(p->Health, 1.999f - 1.01f);
}

TEST_F(EnemyTest, EachDeathBringsInOneWaitingEnemyThatFadesIn) {
  TGameLevel& L = Load(FixtureField(3, 40) +
                       "enemy 1 200 438\nenemy 7 300 442\nenemy 8 400 438\nenemy 2 500 438\nenemy 1 600 438\n");
  std::vector<TEnemy*> all = Enemies();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(L.EnemiesLeft, 5);
  auto visible = [&] { return std::count_if(all.begin(), all.end(), [](TEnemy* e) { return e->Visible; }); };
  EXPECT_EQ(visible(), 3);
  ASSERT_EQ(ReserveEnemies.size(), 2u);
  TEnemy* second = ReserveEnemies[1];
  EXPECT_EQ(second->Kind, 1);  // the last one written

  C.Rnd.Ints.push_back(1);
  TEnemy* first = nullptr;
  for (TEnemy* e : all)
    if (e->Visible && !first) first = e;
  first->SetHealth(-1);
  EXPECT_TRUE(first->Killed());
  std::erase(all, first);  // freed with the next frame
  EXPECT_EQ(C.Rnd.IntRanges.back(), 2);
  EXPECT_TRUE(second->Visible);
  EXPECT_EQ(second->AppearTimer, 5.0f);
  EXPECT_EQ(ReserveEnemies.size(), 1u);
  EXPECT_EQ(L.EnemiesLeft, 4);

  Step(64 * 3);
  EXPECT_EQ(second->Alpha, 0);
  // Untouchable while fading: a shot flies through.
  auto* shot = LaunchCartridge(C, C.Engine(), "fire1", second->X - 20, second->Y + 10, 10, true, 1.0f, coPlayer);
  Step(1);
  EXPECT_FALSE(second->StunTimer > 0);
  EXPECT_FALSE(shot->Killed());
  Step(63);
  EXPECT_EQ(second->Alpha, 127);
  Step(64);
  EXPECT_EQ(second->Alpha, 255);
  EXPECT_EQ(second->AppearTimer, 0.0f);

  for (TEnemy* e : all)
    if (!e->Killed()) {
      EXPECT_FALSE(C.LevelDone);
      e->SetHealth(-1);
    }
  EXPECT_TRUE(C.LevelDone);
  EXPECT_EQ(L.EnemiesLeft, 0);
  EXPECT_EQ(L.Actor->Pose, asFront);
}

TEST_F(EnemyTest, ASecondKillChangesNothing) {
  TGameLevel& L = Load(FixtureField(1, 40) + "enemy 1 200 438\nenemy 7 300 442\n");
  TEnemy* active = EnemyOfKind(1);
  active->Kill();
  active->Kill();
  EXPECT_EQ(L.EnemiesLeft, 1);
  EXPECT_EQ(ActiveEnemies, 1);
  EXPECT_FALSE(C.LevelDone);
}

TEST_F(EnemyTest, ClearLeavesNoWaitingEnemyBehind) {
  TGameLevel& L = Load(FixtureField(1, 40) + "enemy 1 200 438\nenemy 7 300 442\nenemy 8 400 438\n");
  EXPECT_EQ(ReserveEnemies.size(), 2u);
  L.Clear();
  EXPECT_TRUE(ReserveEnemies.empty());
  EXPECT_EQ(L.EnemiesLeft, 0);
  EXPECT_EQ(C.CountOf<TEnemy>(false), 0);
}

TEST_F(EnemyTest, NoEffectsLeftMeansNoStarsOrFlameAndNoCrash) {
  // Every system slot taken.
  for (int i = 0; i < TXParticleManager::MaxSystems; ++i) C.Manager.Spawn("stars.pss", {0, 0});
  Load(FixtureField(2, 100) + "enemy 6 300 434 step=-1\n");
  TEnemy* e = EnemyOfKind(6);
  EXPECT_FALSE(e->StunStars.Alive());
  Step(64 * 2);
  EXPECT_EQ(e->State, esAttack);
  EXPECT_FALSE(e->FlameEffect.Alive());
  e->Stun();
  Step(8);
}

TEST_F(EnemyTest, StarsThatEndedAreNotTouched) {
  Load(FixtureField(2, 40) + "enemy 1 300 438\n");
  TEnemy* e = EnemyOfKind(1);
  ASSERT_TRUE(e->StunStars.Alive());
  C.Manager.Clear();  // frees every running system
  EXPECT_FALSE(e->StunStars.Alive());
  e->Stun();
  Step(8);
  e->SetHealth(-1);
  EXPECT_TRUE(e->Killed());
}

}  // namespace
