/*
 * Fires single shots into a small level and checks whom they hit. Shoot launches them directly, so
 * the fire key and the player's own timing play no part, and one 0.1 s step then carries a shot
 * far enough to sweep over both enemies at once. The owner decides the targets: coPlayer shots
 * stun enemies and free birds, coEnemy shots hurt the player.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "gameplay/Actor.h"
#include "gameplay/Bonus.h"
#include "gameplay/Cartridge.h"

namespace {

class ShotTest : public TLevelTest {
 protected:
  // Two still enemies side by side on the floor (kind 1 at 300, kind 7 at 310) and the player far
  // to the left.
  void SetUp() override {
    TLevelTest::SetUp();
    Load(FixtureField(2, 40) + "enemy 1 300 438\nenemy 7 310 442\n");
    A = EnemyOfKind(1);
    B = EnemyOfKind(7);
    // At walking speed 0 the enemies keep their X, which the sweeps in the tests rely on; the
    // steps let them come to rest on the floor.
    A->WalkSpeed = B->WalkSpeed = 0;
    Step(64);
    ASSERT_EQ(A->JumpState, jsNone);
  }
  TCartridge* Shoot(float X, float Y, int32_t Owner, bool Right = true, float Life = 1.0f) {
    return LaunchCartridge(C, C.Engine(), "fire1", X, Y, 10, Right, Life, Owner);
  }
  TEnemy* A = nullptr;
  TEnemy* B = nullptr;
};

TEST_F(ShotTest, StunsTheOverlappedEnemyNearestWhereItCameFrom) {
  TCartridge* s = Shoot(270, A->Y + 10, coPlayer);
  Step(1, 0.1f);  // sweeps 270 .. 326: both enemies
  // Exactly 8, because the step that stuns takes nothing off the time.
  EXPECT_EQ(A->StunTimer, 8.0f);
  EXPECT_FALSE(B->StunTimer > 0);
  EXPECT_TRUE(s->Killed());
  // The shot is put back to where it hit, not left at 310, the end of its sweep.
  EXPECT_EQ(s->X, A->X + A->BoxRight * 0.5f);
}

TEST_F(ShotTest, FromTheRightTheOtherOneIsNearer) {
  Shoot(370, A->Y + 10, coPlayer, false);
  Step(1, 0.1f);  // 330 .. 370 + 16
  EXPECT_EQ(B->StunTimer, 8.0f);
  EXPECT_FALSE(A->StunTimer > 0);
}

TEST_F(ShotTest, ARestunRestartsTheFullTime) {
  A->Stun();
  // Some of the time must have run off first, or a full 8 afterwards would prove nothing.
  Step(64);
  EXPECT_LT(A->StunTimer, 8.0f);
  Shoot(270, A->Y + 10, coPlayer);
  Step(1, 0.1f);
  EXPECT_EQ(A->StunTimer, 8.0f);
}

TEST_F(ShotTest, EnemyShotIgnoresEnemiesAndHurtsThePlayerOnce) {
  TCartridge* s = Shoot(270, A->Y + 10, coEnemy);
  Step(1, 0.1f);
  EXPECT_FALSE(A->StunTimer > 0 || B->StunTimer > 0);
  EXPECT_FALSE(s->Killed());

  TActor* p = Level->Actor;
  TCartridge* hit = Shoot(p->X + 50, p->Y + 45, coEnemy, false);
  Step(1, 0.1f);
  EXPECT_TRUE(hit->Killed());
  EXPECT_FLOAT_EQ(p->Health, 0.999f);
  EXPECT_EQ(p->InvulnerableTime, 2.0f);
  // Still invulnerable: the next one flies through.
  TCartridge* through = Shoot(p->X + 50, p->Y + 45, coEnemy, false);
  Step(1, 0.1f);
  EXPECT_FALSE(through->Killed());
  EXPECT_FLOAT_EQ(p->Health, 0.999f);
}

TEST_F(ShotTest, AShotThatExpiresThisFrameHitsNothing) {
  // A life of 0.05 s runs out inside the 0.1 s step, although the same sweep would otherwise reach
  // both enemies.
  TCartridge* s = Shoot(270, A->Y + 10, coPlayer, true, 0.05f);
  Step(1, 0.1f);
  EXPECT_TRUE(s->Killed());
  EXPECT_FALSE(A->StunTimer > 0 || B->StunTimer > 0);
}

TEST_F(ShotTest, OutsideThePlayStatesShotsStillFreeBirdsButStunNobody) {
  C.State = 16;
  auto* bird = C.Engine().Create<TBonusBird>(C, bkLife);
  bird->SetX(280);
  bird->SetY(A->Y - 30);
  Step(1);
  // One shot through the bird and both enemies.
  Shoot(270, A->Y, coPlayer);
  Step(1, 0.1f);
  // A null Bonus is the sign that the bird was hit.
  EXPECT_EQ(bird->Bonus, nullptr);
  EXPECT_FALSE(A->StunTimer > 0 || B->StunTimer > 0);
}

TEST_F(ShotTest, ABirdHitDoesNotUseTheShotUp) {
  auto* bird = C.Engine().Create<TBonusBird>(C, bkLife);
  bird->SetX(280);
  bird->SetY(A->Y - 30);
  Step(1);
  // The path crosses the bird and then A: the bird loses its bonus, the shot flies on, and the
  // enemy is what ends it.
  TCartridge* s = Shoot(270, A->Y, coPlayer);
  Step(1, 0.1f);
  EXPECT_EQ(bird->Bonus, nullptr);
  EXPECT_EQ(A->StunTimer, 8.0f);
  EXPECT_TRUE(s->Killed());
}

}  // namespace
