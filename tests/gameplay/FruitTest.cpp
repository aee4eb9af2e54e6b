#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST_F(FruitTest, ALevelShowsExactlyItsFruitOfKindsOneToFour) {
  C.AddImage("Fruit4", 20, 28);
  C.AddImage("Fruit0", 24, 24);  // images exist for the kinds that are skipped too
  C.AddImage("Fruit5", 24, 24);
  std::string src = FixtureField(2, 40) + "enemy 1 600 438\n";
  for (int kind = 0; kind <= 5; ++kind)
    src += "fruit " + std::to_string(kind) + " " + std::to_string(100 + 100 * kind) + " 300 z=4\n";
  Load(src);
  std::vector<std::string> shown;
  for (int32_t i = 0; i < C.Engine().Count(); ++i) {
    auto* f = dynamic_cast<TGreenApple*>(C.Engine().Items(i));
    if (!f) continue;
    const std::string kind = f->ImageName.substr(5);
    shown.push_back(f->ImageName);
    // Where its entry put it, waiting there at the size of its image.
    EXPECT_EQ(f->X, 100.0f + 100 * std::stoi(kind)) << f->ImageName;
    EXPECT_EQ(f->Y, 300.0f);
    EXPECT_EQ(f->Z(), 4);
    EXPECT_EQ(f->JumpState, jsNone);
    EXPECT_EQ(f->Width, kind == "4" ? 20 : 24);
    EXPECT_EQ(f->Height, kind == "4" ? 28 : 24);
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Fruit1", "Fruit2", "Fruit3", "Fruit4"}));
  Step(64);
  EXPECT_EQ(C.CountOf<TGreenApple>(), 4) << "level fruit waits in the air";
}

}  // namespace
