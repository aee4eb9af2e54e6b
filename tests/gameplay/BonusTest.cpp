/*
 * Checks the birds that carry bonuses and what a bonus does once it is dropped or collected,
 * inside a small loaded level. A test queues random values, makes a bird or a bonus directly and
 * steps the level. A collected bonus flies to a target and, for most kinds, takes effect only on
 * arrival, so tests collect first, call FlyHome and then read score, lives or level timers. Random
 * values must be queued in the order the game draws them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EnemyFixture.h"
#include "gameplay/Actor.h"
#include "gameplay/Bonus.h"
#include "gameplay/Cartridge.h"
#include "gameplay/GameplayTables.h"

namespace {

class BonusTest : public TLevelTest {
 protected:
  void SetUp() override {
    TLevelTest::SetUp();
    // The base SetUp must come first, as it registers the images and enters the folder that Load
    // writes to. The second of frames afterwards lets the player and the enemy land.
    Load(FixtureField(2, 40) + "enemy 1 600 438\n");
    Step(64);
  }
  int SoundCount(const std::string& Name) const {
    return static_cast<int>(std::count(C.Sounds.begin(), C.Sounds.end(), Name));
  }
  // A bird entering at the left at height 100.
  TBonusBird* Bird(int32_t Kind) {
    // This roll picks the left side, while 0.5 picks the right. The height drawn by the
    // constructor is then replaced by a fixed one.
    C.Rnd.Floats.push_back(0.7);
    auto* b = C.Engine().Create<TBonusBird>(C, Kind);
    b->SetY(100);
    return b;
  }
  // A bonus lying at (200, 300), collected now.
  TBonus* Collect(int32_t Kind) {
    auto* b = C.Engine().Create<TBonus>(C);
    b->SetKind(Kind);
    b->SetX(200);
    b->SetY(300);
    CollectBonus(C, *b);
    return b;
  }
  void FlyHome(TBonus* B) {
    for (int i = 0; i < 64 * 5 && !B->Killed(); ++i) Step(1);
    // A fatal failure here leaves only this helper; the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(B->Killed());
  }
};

TEST_F(BonusTest, BirdEntersAtASideAndCarriesItsBonusBelow) {
  C.Rnd.Floats.push_back(0.7);
  C.Rnd.Ints.push_back(10);
  auto* b = C.Engine().Create<TBonusBird>(C, bkLife);
  // The bird keeps its own height of 48 px free at both ends of a 400 px band, leaving 304 values;
  // the roll of 10 puts it at 58.
  EXPECT_EQ(C.Rnd.IntRanges.back(), 400 - 2 * 48);
  EXPECT_EQ(b->X, -64.0f);
  EXPECT_EQ(b->Y, 48.0f + 10);
  EXPECT_EQ(b->VelocityX, 50.0f);
  EXPECT_FALSE(b->FlipH);
  ASSERT_NE(b->Bonus, nullptr);
  EXPECT_EQ(b->Bonus->ImageName, "bonus3");
  EXPECT_EQ(b->Z(), 40);
  EXPECT_EQ(b->Bonus->Z(), 41);
  Step(1);
  EXPECT_EQ(b->Bonus->X, b->X + 12);  // (64 - 40) / 2
  EXPECT_EQ(b->Bonus->Y, b->Y + 46);

  C.Rnd.Floats.push_back(0.5);
  auto* right = C.Engine().Create<TBonusBird>(C, bkLife);
  EXPECT_EQ(right->X, 800.0f);
  EXPECT_EQ(right->VelocityX, -50.0f);
  EXPECT_TRUE(right->FlipH);
}

TEST_F(BonusTest, OnHardAHeartForAHealthyPlayerIsPoints) {
  C.Diff = 2;
  EXPECT_EQ(Bird(bkHeart)->Bonus->Kind, bkScore);
  // One hit's worth below full, 1.999 - 1.01, is enough for the heart to stay a heart.
  Level->Actor->Health = 0.989f;
  EXPECT_EQ(Bird(bkHeart)->Bonus->Kind, bkHeart);
}

TEST_F(BonusTest, ABirdShotTwiceCriesOnceAndDropsItsBonus) {
  TBonusBird* b = Bird(bkSpeed);
  TBonus* bonus = b->Bonus;
  Step(1);
  LaunchCartridge(C, C.Engine(), "fire1", b->X - 10, b->Y + 10, 10, true, 1, coPlayer);
  Step(1);
  EXPECT_EQ(b->Bonus, nullptr);
  EXPECT_EQ(SoundCount("caw"), 1);
  EXPECT_EQ(b->VelocityX, 200.0f);
  EXPECT_EQ(b->FrameRate, 16.0f);
  EXPECT_EQ(bonus->ImageName, "bonus11b");
  EXPECT_EQ(bonus->Width, 32);
  EXPECT_TRUE(bonus->Effect.Alive());
  LaunchCartridge(C, C.Engine(), "fire1", b->X - 10, b->Y + 10, 10, true, 1, coPlayer);
  Step(1);
  EXPECT_EQ(SoundCount("caw"), 1);
}

TEST_F(BonusTest, AnUnshotBirdLeavesWithItsBonus) {
  TBonusBird* b = Bird(bkLife);
  TBonus* bonus = b->Bonus;
  // Crossing from -64 to beyond 800 is 864 px, about 17.3 s at 50 px/s, so the limit of 20 s
  // leaves room.
  int frames = 0;
  while (!b->Killed() && frames++ < 64 * 20) Step(1);
  EXPECT_TRUE(b->Killed());
  EXPECT_TRUE(bonus->Killed());
  EXPECT_GT(b->X, 800.0f);
  EXPECT_EQ(C.Lives, 3);
}

TEST_F(BonusTest, ADroppedBonusLiesSixSecondsBlinksFourAndGoesWithoutEffect) {
  TBonusBird* b = Bird(bkLife);
  TBonus* bonus = b->Bonus;
  b->SetX(300);
  // The carried bonus follows its bird only when a frame runs, so without this step it would drop
  // from the old place.
  Step(1);
  b->ReleaseBonus();
  int hiddenFrames = 0, frame = 0;
  int firstHidden = -1;
  while (!bonus->Killed() && frame < 64 * 11) {
    Step(1);
    ++frame;
    if (!bonus->Killed() && !bonus->Visible) {
      ++hiddenFrames;
      if (firstHidden < 0) firstHidden = frame;
    }
  }
  EXPECT_TRUE(bonus->Killed());
  EXPECT_EQ(frame, 641);  // 10 s of life, killed once below 0
  EXPECT_GT(firstHidden, 6 * 64);
  EXPECT_GT(hiddenFrames, 100);
  EXPECT_EQ(bonus->Y + bonus->Height, 500.0f);  // came to rest on the floor
  EXPECT_EQ(C.Lives, 3);
}

struct EffectCase {
  int32_t Kind;
  int32_t Difficulty;
  std::function<void(TFakeContext&, TGameLevel&)> Check;
};

TEST_F(BonusTest, EachKindTakesEffectWhenItArrives) {
  const EffectCase cases[] = {
      {bkScore, 0, [](TFakeContext& c, TGameLevel&) { EXPECT_EQ(c.Score, 3000); }},
      {bkHeart, 0, [](TFakeContext&, TGameLevel& l) {
         EXPECT_TRUE(l.ShowHearts);
         EXPECT_FLOAT_EQ(l.Actor->Health, 1.999f);
       }},
      {bkLife, 0, [](TFakeContext& c, TGameLevel&) { EXPECT_EQ(c.Lives, 4); }},
      {bkFireBoost, 0, [](TFakeContext&, TGameLevel& l) { EXPECT_NEAR(l.FireBoostTime, 50, 0.1); }},
      {bkFireBoost, 2, [](TFakeContext&, TGameLevel& l) { EXPECT_NEAR(l.FireBoostTime, 30, 0.1); }},
      {bkSpeed, 0, [](TFakeContext&, TGameLevel& l) { EXPECT_NEAR(l.SpeedTime, 20, 0.1); }},
      {bkSpeed, 1, [](TFakeContext&, TGameLevel& l) { EXPECT_NEAR(l.SpeedTime, 15, 0.1); }},
      {bkSlowEnemies, 2, [](TFakeContext&, TGameLevel& l) { EXPECT_NEAR(l.SlowEnemiesTime, 10, 0.1); }},
      {bkNoFire, 0, [](TFakeContext&, TGameLevel& l) {
         EXPECT_NEAR(l.NoFireTime, 20, 0.1);
         EXPECT_TRUE(l.ShowNoFireIcon);
       }},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    C.Score = 0;
    C.Lives = 3;
    C.Diff = c.Difficulty;
    // The cases share one level, and boosts add to the time left, so a leftover timer would spoil
    // the next case.
    Level->FireBoostTime = Level->SpeedTime = Level->SlowEnemiesTime = Level->NoFireTime = 0;
    Level->Actor->Health = 0.5f;
    C.Rnd.Ints.assign({2});
    TBonus* b = Collect(c.Kind);
    EXPECT_EQ(SoundCount("bonus") > 0, true);
    EXPECT_FALSE(b->Collidable);
    // The heart works in two parts: health is filled on collecting, but the hearts display waits
    // for the arrival.
    if (c.Kind == bkHeart) {
      EXPECT_FALSE(Level->ShowHearts);
      EXPECT_FLOAT_EQ(Level->Actor->Health, 1.999f);  // refilled at once
    }
    if (c.Kind == bkNoFire) {
      EXPECT_FALSE(Level->ShowNoFireIcon);
    }
    FlyHome(b);
    c.Check(C, *Level);
  }
}

TEST_F(BonusTest, TwoLivesInFlightGiveTwo) {
  TBonus* a = Collect(bkLife);
  TBonus* b = Collect(bkLife);
  FlyHome(a);
  FlyHome(b);
  EXPECT_EQ(C.Lives, 5);
}

TEST_F(BonusTest, TwoFireBoostsAddUp) {
  TBonus* a = Collect(bkFireBoost);
  FlyHome(a);
  TBonus* b = Collect(bkFireBoost);
  FlyHome(b);
  // Two boosts of 50 s make 100, less what the first loses while the second is in flight.
  // ShotLife, normally 0.6 s, is raised as long as the boost runs.
  EXPECT_GT(Level->FireBoostTime, 99.0f);
  EXPECT_EQ(ShotLife, 100.0f);
}

TEST_F(BonusTest, StunAllActsAtOnceAlsoOnEnemiesFadingIn) {
  TEnemy* e = EnemyOfKind(1);
  e->AppearTimer = 4;
  TBonus* b = Collect(bkStunAll);
  EXPECT_EQ(e->StunTimer, 8.0f);
  EXPECT_FALSE(b->Visible);
  Step(1);
  EXPECT_TRUE(b->Killed());
}

TEST_F(BonusTest, ATargetThreePixelsAwayIsReachedOnTheNextMove) {
  auto* b = C.Engine().Create<TBonus>(C);
  b->SetKind(bkLife);
  b->SetImageName("bonus3b");
  // The 32 px look is centred on the target (510, 570) when its corner is at (494, 554), so this
  // start is 3 px off. A move longer than the distance left must still count as arriving.
  b->SetX(510 - 16 + 3);
  b->SetY(570 - 16);
  CollectBonus(C, *b);
  Step(1);
  EXPECT_TRUE(b->Killed());
  EXPECT_EQ(C.Lives, 4);
}

TEST_F(BonusTest, TheSpeedBonusRunsOut) {
  FlyHome(Collect(bkSpeed));
  Step(64);
  EXPECT_EQ(ActorSpeedFactor, 1.6f);
  Step(64 * 20);
  EXPECT_EQ(Level->SpeedTime, 0.0f);
  EXPECT_EQ(ActorSpeedFactor, 1.0f);
}

TEST_F(BonusTest, TheLevelSendsABirdWhenItsTimerRunsOut) {
  // Less than one frame of 1/64 s, about 0.0156, so the timer runs out in the next step.
  Level->BirdTimer = 0.01f;
  C.Rnd.Ints.assign({3, 7});  // the next delay, then the column
  Step(1);
  EXPECT_EQ(Level->BirdTimer, 18.0f);
  ASSERT_EQ(C.CountOf<TBonusBird>(), 1);
  for (int32_t i = 0; i < C.Engine().Count(); ++i)
    if (auto* b = dynamic_cast<TBonusBird*>(C.Engine().Items(i))) {
      EXPECT_EQ(b->Bonus->Kind, BirdDropTable[0][7]);
    }
}

TEST(BonusBird, ATallBirdStillGetsAHeight) {
  TFakeContext c;
  c.AddImage("booble", 64, 250, 4);
  c.AddImage("bonus1", 40, 40, 4);
  auto* b = c.Engine().Create<TBonusBird>(c, bkScore);
  // 400 - 2 * 250 would be negative, so the range is held at 1. The only roll is then 0 and the
  // bird flies at its own height, 250.
  EXPECT_EQ(c.Rnd.IntRanges.back(), 1);
  EXPECT_EQ(b->Y, 250.0f);
}

}  // namespace
