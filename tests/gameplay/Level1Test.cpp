// The first level as shipped: its source compiles under our own levels' rules against the data
// manifests, and with images of the shipped sizes the farmer lands on his pedestal, can cross
// the field and reach the planks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GameFixture.h"
#include "MapFixtures.h"
#include "bot/BotGame.h"
#include "gameplay/Actor.h"
#include "gameplay/Cartridge.h"
#include "gameplay/GameplayTables.h"

namespace {

constexpr float Dt = 1.0f / 64;
const std::string SourceDir = VEG_SOURCE_DIR;

std::string ReadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Level1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = SourceDir + "/data-src/levels/level1.lvl";
    TLevelSource src = ParseLevelSource(ReadText(path), path);
    std::set<std::string> images = LoadImageNames({SourceDir + "/data-src", SourceDir + "/data-src/levels"});
    ASSERT_NO_THROW(CheckOwnLevel(src, images, path));
    AddShippedImages(C.Images);
    Dir.Enter();
    WriteBytes(Dir, "Data/level1.map", WriteMapBytes(src));
    Level = &C.MakeLevel();
    Level->LoadLevel(1);
    ASSERT_TRUE(Level->Loaded);
    Actor = Level->Actor;
    Step(64);
  }
  void TearDown() override { Dir.Leave(); }
  void Step(int Frames) {
    for (int i = 0; i < Frames; ++i) C.Frame(Dt);
  }

  TFakeContext C;
  TempDir Dir;
  TGameLevel* Level = nullptr;
  TActor* Actor = nullptr;
};

TEST_F(Level1Test, TheFarmerLandsOnHisPedestal) {
  EXPECT_EQ(Actor->JumpState, jsNone);
  EXPECT_EQ(Actor->Y + Actor->BoxBottom, 426.0f);  // 2 px into the pedestal's top at 424
  EXPECT_EQ(Actor->X, 40.0f);
  ASSERT_NE(Actor->StandingTile(), nullptr);
  EXPECT_EQ(Actor->StandingTile()->Kind, tkWall);
  EXPECT_EQ(Level->CloudCount, 4);
}

TEST_F(Level1Test, RunsOffHisPedestalToTheRightWall) {
  C.Hold(gkRight);
  float lowestFeet = 0;
  for (int i = 0; i < 64 * 5; ++i) {
    Step(1);
    lowestFeet = std::max(lowestFeet, Actor->Y + Actor->BoxBottom);
  }
  EXPECT_EQ(lowestFeet, 490.0f);  // down on the ground, and never below it
  EXPECT_EQ(Actor->JumpState, jsNone);
  // Stopped by the right wall with 2 px to spare.
  EXPECT_EQ(Actor->X + Actor->BoxRight, 768.0f - 2.0f);
}

TEST_F(Level1Test, OneJumpTakesTheFarmerFromHisPedestalOntoThePlanks) {
  C.Hold(gkRight);
  C.Hold(gkJump);
  Step(1);
  C.Release(gkJump);
  Step(31);
  C.Release(gkRight);
  Step(64 * 2);
  ASSERT_NE(Actor->StandingTile(), nullptr);
  EXPECT_EQ(Actor->StandingTile()->ImageName, "plank");
  EXPECT_EQ(Actor->Y + Actor->BoxBottom, 418.0f);
}

TEST_F(Level1Test, ShotsCrossTheFieldAndExpire) {
  C.Hold(gkFire);
  Step(1);
  C.Release(gkFire);
  EXPECT_EQ(C.CountOf<TCartridge>(), 1);
  Step(64);
  EXPECT_EQ(C.CountOf<TCartridge>(false), 0);
}

}  // namespace
