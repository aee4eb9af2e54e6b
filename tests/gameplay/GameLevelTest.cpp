/*
 * Checks how a level is loaded, cleared, updated and drawn. Each test compiles a short text source
 * into a map file in a temporary directory, lets the level load it, and then inspects the engine's
 * sprites, the gameplay globals, the HUD texts or the recorded draw calls. The fixture registers
 * the images first, because tiles take their size and animation from them. Some tests step whole
 * frames, while others call Update or Draw directly to isolate one part.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "MapFixtures.h"
#include "gameplay/Actor.h"
#include "gameplay/Cloud.h"
#include "gameplay/Fruit.h"
#include "gameplay/GameplayTables.h"
#include "gameplay/Tile.h"

namespace {

// A power of two, so the step is exact in binary and repeated frames add no rounding error of
// their own: 120 frames are exactly 1.875 seconds.
constexpr float Dt = 1.0f / 64;

// M1: a block floor at 500 across the field, walls at both sides, the player at (100, 400).
const char* const M1 = R"(
title M1
background bg1
max-active 2
clouds fly
block block floor 0 500 z=1
block wall wall 0 300 z=1
block wall wall 768 300 z=1
block spring spring 300 468 z=1
block decor flower 500 470 z=0
block platform nosuchimage 600 400
fruit 1 200 450 z=2
fruit 7 220 450
player 100 400 right z=3
enemy 1 400 420
enemy 1 600 420
)";

class GameLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddActorImages(C);
    Bg = C.AddImage("bg1", 800, 600);
    C.AddImage("fly", 120, 60);
    // Three patterns make the floor an animated tile, which BuildsTheMinimalLevel relies on.
    // "nosuchimage" from M1 is deliberately not registered here.
    C.AddImage("floor", 800, 32, 3);
    C.AddImage("wall", 32, 200);
    C.AddImage("spring", 32, 32);
    C.AddImage("flower", 32, 32);
    Heart = C.AddImage("heart", 32, 32);
    for (const char* n : {"bonus6b", "bonus14b", "bonus12b", "bonus11b"}) C.AddImage(n, 40, 36);
    Dir.Enter();
  }
  // Runs even when an ASSERT ends the test body early, so the temporary directory is left in every
  // case.
  void TearDown() override { Dir.Leave(); }

  void WriteLevel(int N, const std::vector<uint8_t>& Bytes) {
    WriteBytes(Dir, "Data/level" + std::to_string(N) + ".map", Bytes);
  }
  // MakeLevel returns the same object each time, so a second Load in one test reloads the existing
  // level. The result of loading is not checked here; tests that depend on it assert Loaded
  // themselves.
  TGameLevel& Load(const char* Source, int N = 1) {
    WriteLevel(N, CompileMap(Source));
    TGameLevel& L = C.MakeLevel();
    L.LoadLevel(N);
    return L;
  }
  // Counts by image pointer over everything recorded since the canvas was last cleared, so clear
  // it before a Draw that is to be counted alone.
  int DrawsOf(const TGfxImage* Image) const {
    int n = 0;
    for (const TDrawCall& d : C.Canvas.Calls)
      if (d.Image == Image) ++n;
    return n;
  }

  TFakeContext C;
  TempDir Dir;
  TGfxImage* Bg = nullptr;
  TGfxImage* Heart = nullptr;
};

TEST_F(GameLevelTest, BuildsTheMinimalLevel) {
  TGameLevel& L = Load(M1);
  ASSERT_TRUE(L.Loaded);
  EXPECT_EQ(L.Background, Bg);
  EXPECT_EQ(L.CloudCount, 4);
  EXPECT_EQ(C.CountOf<TCloud>(), 4);
  // The floor, two walls, the spring, the flower and the platform whose image is missing: that
  // tile is still created, but does not collide.
  EXPECT_EQ(C.CountOf<TTile>(), 6);
  EXPECT_EQ(C.CountOf<TGreenApple>(), 1);  // kind 7 is skipped
  ASSERT_NE(L.Actor, nullptr);
  EXPECT_EQ(L.Actor->MuzzleY, 45);
  EXPECT_EQ(L.Actor->WeaponKind, wkShot);
  EXPECT_EQ(L.Actor->X, 100.0f);
  EXPECT_EQ(L.Actor->Y, 400.0f);
  EXPECT_EQ(L.Actor->Z(), 3);
  EXPECT_EQ(MaxActiveEnemies, 2);

  int collidable = 0;
  for (int32_t i = 0; i < C.Engine().Count(); ++i) {
    auto* t = dynamic_cast<TTile*>(C.Engine().Items(i));
    if (!t) continue;
    if (t->Collidable) ++collidable;
    if (t->Kind == tkSpring) {
      EXPECT_EQ(t->ImageName, "spring");
      // The spring stands at 468, so its hit area starts 25 pixels below the top of its image.
      EXPECT_EQ(t->HitRect.Top, 493);
    }
    if (t->ImageName == "floor") {
      EXPECT_EQ(t->AnimMode, amPingPong);
      EXPECT_EQ(t->FrameCount, 3);
      EXPECT_EQ(t->FrameRate, 4.0f);
      EXPECT_EQ(t->HitRect.Right, 800);
    }
  }
  EXPECT_EQ(collidable, 4);  // decor and the tile without an image take no part

  for (int i = 0; i < 120; ++i) C.Frame(Dt);
  EXPECT_EQ(L.Actor->JumpState, jsNone);
  // The player starts in the air at 400 and has landed by now. At rest the bottom of his box is 2
  // pixels below the floor's top edge at 500.
  EXPECT_EQ(L.Actor->Y + L.Actor->BoxBottom, 502.0f);
}

TEST_F(GameLevelTest, BlocksAreCreatedInFileOrder) {
  TGameLevel& L = Load("max-active 1\nclouds fly\nblock wall wall 10 0\nblock wall wall 20 0\nplayer 0 0\n");
  ASSERT_TRUE(L.Loaded);
  std::vector<float> xs;
  for (int32_t i = 0; i < C.Engine().Count(); ++i)
    if (auto* t = dynamic_cast<TTile*>(C.Engine().Items(i))) xs.push_back(t->X);
  // Equal Z: the later one goes before, so it is drawn underneath.
  EXPECT_EQ(xs, (std::vector<float>{20, 10}));
}

TEST_F(GameLevelTest, WithoutAPlayerStartThePlayerStartsAtTheOrigin) {
  // A missing player entry is not a load error: the actor is still created, at zero and facing
  // right.
  TGameLevel& L = Load("max-active 1\nclouds fly\n");
  ASSERT_TRUE(L.Loaded);
  EXPECT_EQ(L.Actor->X, 0.0f);
  EXPECT_EQ(L.Actor->Y, 0.0f);
  EXPECT_EQ(L.Actor->Z(), 0);
  EXPECT_EQ(L.Actor->Pose, asStandRight);
}

TEST_F(GameLevelTest, TheFirstPlayerStartOfTheFileWins) {
  // In source order the first entry is created first, i.e. it is the file's last.
  TGameLevel& L = Load("max-active 1\nclouds fly\nplayer 5 5 left\nplayer 9 9 right\n");
  EXPECT_EQ(L.Actor->X, 9.0f);
  EXPECT_EQ(L.Actor->StartFacing, 1);
}

TEST_F(GameLevelTest, MissingMapEndsTheGameAndBuildsNothing) {
  // No map is written to the temporary directory, so level 5 has no file to load. The refusal
  // shows as a finished level with the number set to 20.
  TGameLevel& L = C.MakeLevel();
  L.LoadLevel(5);
  EXPECT_FALSE(L.Loaded);
  EXPECT_TRUE(C.LevelDone);
  EXPECT_EQ(C.Level_, 20);
  EXPECT_EQ(C.Engine().Count(), 0);
  EXPECT_EQ(L.Actor, nullptr);
}

TEST_F(GameLevelTest, BrokenMapsAreRefusedLikeMissingOnes) {
  std::vector<uint8_t> good = CompileMap(M1);
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"two params", CompileMap("params 2 \"\"\nplayer 1 1\n")},
      {"params[0] not a number", CompileMap("max-active x\nclouds fly\n")},
      {"enemy kind 0", CompileMap("max-active 1\nclouds fly\nenemy 0 1 1\n")},
      {"enemy kind 9", CompileMap("max-active 1\nclouds fly\nenemy 9 1 1\n")},
      {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 3)},
  };
  for (const auto& [name, bytes] : cases) {
    // A fresh context for each case keeps LevelDone, the level number and the sprites of one
    // refusal from satisfying the checks of the next. Only the map file is shared, and it is
    // overwritten each time.
    TFakeContext c;
    AddActorImages(c);
    c.AddImage("fly", 120, 60);
    WriteLevel(3, bytes);
    TGameLevel& L = c.MakeLevel();
    L.LoadLevel(3);
    EXPECT_FALSE(L.Loaded) << name;
    EXPECT_TRUE(c.LevelDone) << name;
    EXPECT_EQ(c.Level_, 20) << name;
    EXPECT_EQ(c.Engine().Count(), 0) << name << ": nothing built";
    EXPECT_TRUE(L.Map.Blocks.empty()) << name;
  }
}

TEST_F(GameLevelTest, CloudsKeepAtFourAndStartWhereTheRandomSays) {
  // The level's bird delay; then per cloud: alpha, two scales, x offset, y, speed; then its X.
  C.Rnd.Ints = {0, 55, 99, 299, 29, 799};
  C.Rnd.Floats = {0.5, 0.25};
  TGameLevel& L = Load(M1);
  TCloud* scripted = nullptr;
  // The script covers one cloud and the others draw zeros, so the alpha of 255 that comes from the
  // scripted 55 singles it out.
  for (int32_t i = 0; i < C.Engine().Count(); ++i)
    if (auto* c = dynamic_cast<TCloud*>(C.Engine().Items(i)); c && c->Alpha == 255) scripted = c;
  ASSERT_NE(scripted, nullptr);
  EXPECT_FLOAT_EQ(scripted->ScaleX, 0.7f + 1.5f * 0.5f);
  EXPECT_FLOAT_EQ(scripted->ScaleY, 0.8f + 0.4f * 0.25f);
  // The draw of 299 gives a Y of 249, which is 50 less, and the draw of 29 gives a speed of 34,
  // which is 5 more. The X offset of 99 leaves no trace, because the X drawn last replaces it.
  EXPECT_EQ(scripted->Y, 249.0f);
  EXPECT_EQ(scripted->VelocityX, 34.0f);
  EXPECT_EQ(scripted->X, 799.0f);
  EXPECT_EQ(scripted->Z(), -100);

  scripted->SetX(901);
  C.Frame(Dt);  // moved off: killed, and replaced in the same frame's Draw
  EXPECT_EQ(L.CloudCount, 4);
  // CountOf skips killed sprites, so the cloud that moved off is not counted although the engine
  // frees it only at the start of the next frame.
  EXPECT_EQ(C.CountOf<TCloud>(), 4);
  L.Clear();
  EXPECT_EQ(L.CloudCount, 0);
}

TEST_F(GameLevelTest, ClearKeepsThePointerAndDropsThePlayer) {
  TGameLevel& L = Load(M1);
  // Created after loading, so it sits in the engine among the level's own sprites when Clear has
  // to tell them apart.
  auto* cursor = C.Engine().Create<TAnimatedSprite>();
  cursor->SetImageName("cursor");
  L.Clear();
  EXPECT_FALSE(L.Loaded);
  EXPECT_EQ(L.Actor, nullptr);
  EXPECT_EQ(L.Background, nullptr);
  // No frame runs between Clear and this count, so Clear must remove the level's sprites itself
  // and not just mark them killed.
  ASSERT_EQ(C.Engine().Count(), 1);
  EXPECT_EQ(C.Engine().Items(0), cursor);
}

TEST_F(GameLevelTest, DifficultySetsShotStunAndBirdValues) {
  const struct {
    int32_t Diff;
    float Cooldown;
    int32_t Range;
    float Stun;
  } cases[] = {{0, 0.3f, 15, 8}, {1, 0.3f, 20, 7}, {2, 0.6f, 40, 6}};
  for (const auto& k : cases) {
    // The difficulty has to be set before Load, since loading is what derives the three globals
    // from it.
    C.Diff = k.Diff;
    Load(M1);
    EXPECT_EQ(ShotCooldown, k.Cooldown);
    EXPECT_EQ(BirdDelayRange, k.Range);
    EXPECT_EQ(StunTime, k.Stun);
  }
}

TEST_F(GameLevelTest, HudShowsLevelScoreLivesAndTheEnemyCount) {
  TGameLevel& L = Load(M1);
  // Changed after loading on purpose: the texts must come from the current values and not from
  // those at load time.
  C.Level_ = 4;
  C.Score = 1230;
  C.Lives = 2;
  L.EnemiesLeft = 5;
  std::vector<THudText> t = L.HudTexts();
  ASSERT_EQ(t.size(), 8u);
  const std::pair<const char*, float> expect[] = {{"Level", 120}, {"4", 120},    {"Score", 310},   {"1230", 310},
                                                  {"Lives", 510}, {"2", 510},    {"Mutants", 680}, {"5", 680}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(t[i].Text, expect[i].first);
    EXPECT_EQ(t[i].X, expect[i].second);
    // Captions and values alternate, so even indexes lie on the caption row and odd ones on the
    // value row 32 pixels below.
    EXPECT_EQ(t[i].Y, i % 2 == 0 ? 526.0f : 558.0f);
    EXPECT_EQ(t[i].FontName, "PauseText");
    EXPECT_TRUE(t[i].Centred);
  }
}

TEST_F(GameLevelTest, HudHeartsAndPowerUpColumn) {
  TGameLevel& L = Load(M1);
  L.Draw();
  EXPECT_EQ(DrawsOf(Heart), 1);  // Trunc(1.999): never two hearts
  EXPECT_EQ(DrawsOf(Bg), 1);
  for (const TDrawCall& d : C.Canvas.Calls)
    if (d.Image == Heart) {
      EXPECT_EQ(d.Quad.P[0].X, 20.0f);
      EXPECT_EQ(d.Quad.P[0].Y, 20.0f);
      EXPECT_EQ(d.Effect, 1284);
    }
  C.Canvas.Clear();
  C.Lives = 0;
  L.Draw();
  EXPECT_EQ(DrawsOf(Heart), 0);

  L.FireBoostTime = 12.345f;
  // Still above zero, so the icon and its timer are shown even though the text rounds to "0.0".
  L.SpeedTime = 0.04f;
  L.NoFireTime = 3;
  L.ShowNoFireIcon = false;  // its bonus is still flying to the HUD
  C.Canvas.Clear();
  L.Draw();
  EXPECT_EQ(DrawsOf(C.Images.FindImage("bonus6b")), 1);
  EXPECT_EQ(DrawsOf(C.Images.FindImage("bonus11b")), 1);
  EXPECT_EQ(DrawsOf(C.Images.FindImage("bonus14b")), 0);
  std::vector<THudText> t = L.HudTexts();
  // Eight standing texts plus two timers. The running no-fire timer adds neither text nor icon
  // while its flag is off. The timers take indexes 6 and 7, which pushes the last standing pair
  // back to 8 and 9.
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t[6].Text, "12.3");
  EXPECT_EQ(t[6].X, 40.0f);
  EXPECT_EQ(t[6].Y, 360.0f);
  EXPECT_TRUE(t[6].FontName.empty());  // the first font of the list
  EXPECT_EQ(t[7].Text, "0.0");
  EXPECT_EQ(t[7].Y, 495.0f);
}

TEST_F(GameLevelTest, UpdateRunsThePowerUpTimersAndTheirFactors) {
  TGameLevel& L = Load(M1);
  L.SlowEnemiesTime = 0.5f;
  L.SpeedTime = 0.5f;
  L.FireBoostTime = 0.5f;
  L.NoFireTime = 0.5f;
  // Halves and quarters are exact in binary, so two updates bring the timers to exactly zero. The
  // first leaves 0.25 and the changed factors in force; the second ends the effects and restores
  // the normal factors within the same call.
  L.Update(0.25f);
  EXPECT_EQ(EnemySpeedFactor, 0.4f);
  EXPECT_EQ(ActorSpeedFactor, 1.6f);
  EXPECT_EQ(ShotLife, 100.0f);
  EXPECT_EQ(L.NoFireTime, 0.25f);
  L.Update(0.25f);
  EXPECT_EQ(EnemySpeedFactor, 1.0f);
  EXPECT_EQ(ActorSpeedFactor, 1.0f);
  EXPECT_EQ(ShotLife, 0.6f);
  EXPECT_EQ(L.SlowEnemiesTime, 0.0f);
  EXPECT_EQ(L.NoFireTime, 0.0f);
  // The bird timer starts again from 15 + Random(range) when it runs out.
  L.BirdTimer = 0.1f;
  C.Rnd.Ints = {4};
  L.Update(0.25f);
  // 15 + 4. The 0.15 seconds by which the step overran the old timer are not taken off the new
  // one.
  EXPECT_EQ(L.BirdTimer, 19.0f);
}

TEST(TimerText, OneDecimal) {
  EXPECT_EQ(FormatTimer(12.345f), "12.3");
  EXPECT_EQ(FormatTimer(0.04f), "0.0");
  EXPECT_EQ(FormatTimer(50.0f), "50.0");
  // Shows that the text is rounded and not cut off, since cutting would give "9.9".
  EXPECT_EQ(FormatTimer(9.96f), "10.0");
}

}  // namespace
