// One real frame on the headless device: a sprite and a running effect from the game's own data
// reach the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/AssetDb.h"
#include "assets/GfxImage.h"
#include "platform/DeviceFixture.h"
#include "world/ParticleManager.h"
#include "world/SpriteKinds.h"

namespace {

// The headless device with the game's own images on it.
struct WorldFrameTest : DeviceTest {
  void SetUp() override {
    DeviceTest::SetUp();
    if (HasFatalFailure()) return;
    Images = std::make_unique<TGfxImages>(Device.get());
    Archive.SetFileName(std::string(VEG_GAME_DIR) + "/Data/data.kxq");
    Archive.SetOpenMode(TOpenModes::opReadOnly);
    ASSERT_TRUE(Archive.Update());
    ASSERT_TRUE(Images->LoadFromAssetDb(Archive));
    InitCosTables();
    ParticleRandom().Reset();
  }
  void TearDown() override {
    Images.reset();
    DeviceTest::TearDown();
  }

  std::unique_ptr<TGfxImages> Images;
  TAssetDb Archive;
};

TEST_F(WorldFrameTest, SpritesAndAnEffectReachTheScreen) {
  TSpriteEngine Engine;
  Engine.Images = Images.get();
  Engine.SetCanvas(Canvas.get());
  auto* Pointer = Engine.Create<TAnimatedSprite>();
  Pointer->SetImageName("cursor");
  Pointer->X = 100;
  Pointer->Y = 100;

  TXParticleManager Manager;
  Manager.Image = Images->FindImage("particles");
  ASSERT_NE(Manager.Image, nullptr);
  EXPECT_EQ(Manager.LoadTemplates(Archive), 10);
  TParticleHandle Burst = Manager.Spawn("monster_die.pss", Vec2(600, 400));
  ASSERT_TRUE(Burst);
  for (int i = 0; i < 3; ++i) {
    Engine.MoveAll(0.05f);
    Manager.Update(0.05f);
  }
  ASSERT_GT(Burst.Get()->ParticleCount(), 10);

  TFrame F = Frame([&](TGfxCanvas& C) {
    Engine.DrawAll();
    Manager.DrawSystems(&C);
  });
  ASSERT_EQ(F.Width, 800);
  EXPECT_GT(F.CountOtherThan(TRect{100, 100, 132, 132}, kBlack, 8), 50);  // the pointer
  EXPECT_GT(F.CountOtherThan(TRect{500, 300, 700, 500}, kBlack, 8), 200);  // the burst
  EXPECT_EQ(F.CountOtherThan(TRect{300, 0, 450, 80}, kBlack, 8), 0);      // and nothing elsewhere

  // The burst ends on its own and leaves the manager.
  for (int i = 0; i < 40 && Burst; ++i) Manager.Update(0.05f);
  EXPECT_FALSE(Burst);
  EXPECT_EQ(Manager.Count(), 0);
}

// Every shipped template shows particles in its first frames and, apart from the long-lived
// ones, ends within a few seconds.
TEST_F(WorldFrameTest, ShippedTemplatesRunAndEnd) {
  TXParticleManager Manager;
  Manager.LoadTemplates(Archive);
  const struct {
    const char* Name;
    bool EndsSoon;
  } Cases[] = {{"score_change.pss", true}, {"life_change.pss", true},  {"monster_die.pss", true},
               {"bonus_dead.pss", true},   {"boobles_l.pss", true},    {"boobles_r.pss", true},
               {"stars.pss", false},       {"bonus_stand.pss", false}, {"e6_fire_l.pss", false},
               {"e6_fire_r.pss", false}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TParticleHandle H = Manager.Spawn(K.Name, Vec2(400, 300));
    ASSERT_TRUE(H);
    Manager.Update(0.0f);  // the first frame of the game has no time
    for (int i = 0; i < 3; ++i) Manager.Update(0.05f);
    ASSERT_TRUE(H);
    EXPECT_GT(H.Get()->ParticleCount(), 0);
    for (int i = 0; i < 100 && H; ++i) Manager.Update(0.05f);
    EXPECT_EQ(!H, K.EndsSoon);
    if (H) H.Get()->Stop(false);
    for (int i = 0; i < 100 && H; ++i) Manager.Update(0.05f);
    EXPECT_FALSE(H);  // stopped, its particles run out
  }
}

}  // namespace
