// The first level as shipped: its source compiles under our own levels' rules against the data
// manifests, and with images of the shipped sizes the farmer can cross it and reach its loft.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "MapFixtures.h"
#include "gameplay/Actor.h"
#include "gameplay/Cartridge.h"

namespace {

constexpr float Dt = 1.0f / 64;
const std::string SourceDir = VEG_SOURCE_DIR;

std::string ReadText(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Images of the sizes the data manifests give them (the first record of a name wins, as in the
// game's image list).
void AddShippedImages(TFakeContext& C) {
  for (const char* file : {"/data-src/data.json", "/data-src/gdata.json"}) {
    std::string text = ReadText(SourceDir + file);
    if (text.empty()) continue;
    nlohmann::json j = nlohmann::json::parse(text);
    for (const auto& r : j["records"]) {
      if (r.value("type", nlohmann::json()) != "image" || !r.contains("size")) continue;
      int32_t n = r.value("patterns", 1);
      const auto& size = r.contains("visible") ? r["visible"] : r["size"];
      C.AddImage(r["key"].get<std::string>(), size[0].get<int32_t>(), size[1].get<int32_t>(), n);
    }
  }
}

class Level1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = SourceDir + "/data-src/levels/level1.lvl";
    TLevelSource src = ParseLevelSource(ReadText(path), path);
    std::set<std::string> images = LoadImageNames({SourceDir + "/data-src", SourceDir + "/data-src/levels"});
    ASSERT_NO_THROW(CheckOwnLevel(src, images, path));
    AddShippedImages(C);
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

TEST_F(Level1Test, TheFarmerLandsOnTheGround) {
  EXPECT_EQ(Actor->JumpState, jsNone);
  EXPECT_EQ(Actor->Y + Actor->BoxBottom, 490.0f);
  EXPECT_EQ(Actor->X, 48.0f);
  EXPECT_EQ(Level->CloudCount, 4);
}

TEST_F(Level1Test, RunsOverTheHillToTheRightWall) {
  C.Hold(gkRight);
  float lowestFeet = 0;
  for (int i = 0; i < 64 * 5; ++i) {
    Step(1);
    lowestFeet = std::max(lowestFeet, Actor->Y + Actor->BoxBottom);
  }
  EXPECT_LE(lowestFeet, 490.0f);  // never dropped into the hill's gap
  EXPECT_EQ(Actor->JumpState, jsNone);
  // Stopped by the right wall with 2 px to spare.
  EXPECT_EQ(Actor->X + Actor->BoxRight, 768.0f - 2.0f);
}

TEST_F(Level1Test, TheSpringThrowsTheFarmerUpToTheLoft) {
  C.Hold(gkRight);
  Step(8);
  C.Release(gkRight);
  C.Hold(gkJump);
  Step(1);
  C.Release(gkJump);
  Step(64 * 2);
  ASSERT_NE(Actor->StandingTile(), nullptr);
  EXPECT_EQ(Actor->StandingTile()->ImageName, "plank");
  EXPECT_EQ(Actor->Y + Actor->BoxBottom, 234.0f);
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
