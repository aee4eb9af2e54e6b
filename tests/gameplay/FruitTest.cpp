#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "gameplay/Actor.h"
#include "gameplay/Fruit.h"

namespace {

class FruitTest : public TLevelTest {};

TEST_F(FruitTest, ABrickFruitFallsThroughABlockRestsOnAPlankAndIsEatenOnlyThere) {
  // The farmer stands on a plank; a stone hangs over him; the fruit is thrown out above both.
  Load(FixtureField(2, 100) + "block block stone 110 330\nblock platform plank 96 480\nenemy 1 600 438\n");
  TActor* p = Level->Actor;
  Step(64);
  ASSERT_EQ(p->Y + p->BoxBottom, 482.0f);
  C.Rnd.Ints.push_back(1);
  TGreenApple* f = SpawnFruit(C, 120, 250);
  EXPECT_EQ(f->ImageName, "Fruit3");
  bool overlappedWhileFalling = false;
  int frames = 0;
  while (!f->Killed() && frames++ < 64 * 3) {
    Step(1);
    if (!f->Killed() && f->JumpState != jsNone && RectsOverlap(f->HitRect, p->HitRect)) overlappedWhileFalling = true;
  }
  ASSERT_TRUE(f->Killed());
  EXPECT_TRUE(overlappedWhileFalling);  // touched on the way down, and not eaten
  EXPECT_EQ(f->JumpState, jsNone);
  EXPECT_EQ(f->Y + f->Height, 480.0f);  // on the plank, not on the stone
  EXPECT_EQ(C.Score, 5);
  EXPECT_EQ(C.CountOf<TSpray>(), 16);
}

TEST_F(FruitTest, WithoutAPlatformBelowItFallsAway) {
  Load(FixtureField(2, 40) + "enemy 1 600 438\n");
  TGreenApple* f = SpawnFruit(C, 400, 250);
  Step(64 * 3);
  EXPECT_FALSE(f->Killed());
  EXPECT_EQ(f->JumpState, jsFalling);
  EXPECT_GT(f->Y, 600.0f);
}

}  // namespace
