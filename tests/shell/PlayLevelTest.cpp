// Level 1 of the built game played headless from its intro, as the story screen's start button
// begins it: the farmer runs, jumps, fires and loses a life, and the frames read back show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "frontend/MenuHandlers.h"
#include "gameplay/Actor.h"
#include "gameplay/Enemy.h"
#include "harness/GameHarness.h"
#include "support/Pixels.h"
#include "world/Random.h"

namespace {

constexpr uint16_t kLeftKey = 37, kRightKey = 39, kJumpKey = 38, kFireKey = 32, kPKey = 80;

struct TBox {
  int32_t X, Y, W, H;
};

// How many pixels of Box differ between two frames.
int DifferingPixels(const std::vector<TColorWord>& A, const std::vector<TColorWord>& B, const TBox& Box) {
  int N = 0;
  for (int32_t Y = std::max(Box.Y, 0); Y < std::min(Box.Y + Box.H, 600); ++Y)
    for (int32_t X = std::max(Box.X, 0); X < std::min(Box.X + Box.W, 800); ++X) {
      const size_t I = static_cast<size_t>(Y) * 800 + static_cast<size_t>(X);
      N += I < A.size() && I < B.size() && A[I] != B[I];
    }
  return N;
}

int CountPlayed(RecordingSound& S, const std::string& File) {
  int N = 0;
  for (const std::string& F : S.EffectsPlayed()) N += F == File;
  return N;
}

class PlayLevel : public ::testing::Test {
 protected:
  TLcgRandom Rng{12345};
  std::unique_ptr<GameHarness> H;

  TForm1& F() { return H->Form(); }
  TGameLevel& Level() { return *F().GameLevel; }
  TActor& Actor() { return *Level().Actor; }
  TBox ActorBox() {
    return {static_cast<int32_t>(Actor().X), static_cast<int32_t>(Actor().Y), Actor().ImageWidth(),
            Actor().ImageHeight()};
  }
  std::vector<TSprite*> SpritesNamed(const std::string& Name) {
    std::vector<TSprite*> Out;
    for (int32_t I = 0; I < F().SpriteEngine->Count(); ++I)
      if (TSprite* S = F().SpriteEngine->Items(I); S && S->ImageName == Name && !S->Killed()) Out.push_back(S);
    return Out;
  }

  void SetUp() override {
    SetProgramRandom(&Rng);  // clouds, enemy speeds and birds repeat from run to run
    H = std::make_unique<GameHarness>(THarnessOptions{.Data = THarnessData::hdBuilt});
    H->Step(1);
    // What the start button and the story's last page do, without their screens.
    ResetNewGame();
    F().LeaveState(GameState);
    F().EnterState(gsPlaying);
    H->Sound().ClearEvents();
  }
  void TearDown() override {
    H.reset();
    SetProgramRandom(nullptr);
  }
  // Through the intro, the farmer landed at the start.
  void PlayIntro() {
    ASSERT_EQ(GameState, gsLevelStart);
    ASSERT_GT(H->StepUntil([] { return GameState == gsPlaying; }, 400, 10), 290);
  }
};

TEST_F(PlayLevel, TheIntroShowsTheLevelAndTheFarmerLandsAtTheStart) {
  ASSERT_TRUE(Level().Loaded);
  ASSERT_NE(Level().Actor, nullptr);
  EXPECT_EQ(F().GetLives(), 3);
  EXPECT_EQ(F().GetScore(), 0);
  EXPECT_EQ(Level().EnemiesLeft, 3);
  H->Step(1);
  const std::vector<TColorWord> First = H->ReadPixels();
  const float StartY = Actor().Y;
  PlayIntro();
  EXPECT_GT(Actor().Y, StartY) << "fell to the ground";
  EXPECT_EQ(Actor().JumpState, jsNone);
  const std::vector<TColorWord> After = H->ReadPixels();
  // The level number fades out over the intro; the HUD at the bottom shows the numbers.
  EXPECT_GT(DifferingPixels(First, After, {300, 300, 200, 40}), 200);
  EXPECT_GT(DifferingPixels(After, std::vector<TColorWord>(After.size(), 0xFF000000u), {0, 520, 800, 80}), 40000)
      << "the HUD strip is drawn";
}

TEST_F(PlayLevel, TheFarmerRunsJumpsAndFires) {
  PlayIntro();
  const float PedestalY = Actor().Y;
  const float StartX = Actor().X;
  const TBox StartBox = ActorBox();
  const std::vector<TColorWord> Standing = H->ReadPixels();

  // A jump on his pedestal lifts the feet about 88 px and lands him back on it (nothing hangs
  // over the pedestal).
  H->KeyDown(kJumpKey);
  H->Step(1);
  H->KeyUp(kJumpKey);
  EXPECT_EQ(CountPlayed(H->Sound(), "Sounds/jump.wav"), 1);
  float Top = Actor().Y;
  const int Landed = H->StepUntil(
      [&] {
        Top = std::min(Top, Actor().Y);
        return Actor().JumpState == jsNone;
      },
      200);
  EXPECT_GT(Landed, 40);
  EXPECT_NEAR(PedestalY - Top, 88.0f, 3.0f);
  EXPECT_EQ(Actor().Y, PedestalY);

  // Half a second to the right at 180 px/s takes him off the pedestal, down onto the ground.
  H->KeyDown(kRightKey);
  H->Step(50, 10);
  H->KeyUp(kRightKey);
  H->Step(1);
  EXPECT_NEAR(Actor().X - StartX, 90.0f, 4.0f);
  ASSERT_GT(H->StepUntil([&] { return Actor().JumpState == jsNone; }, 100), 0);
  EXPECT_EQ(Actor().Y, PedestalY + 64) << "on the ground, 64 px under the pedestal's top";
  const std::vector<TColorWord> Ran = H->ReadPixels();
  EXPECT_GT(DifferingPixels(Standing, Ran, StartBox), StartBox.W * StartBox.H / 5) << "gone from the start";
  EXPECT_GT(DifferingPixels(Standing, Ran, ActorBox()), StartBox.W * StartBox.H / 5) << "drawn where he stands";

  // Fire: a shot leaves him, with its sound, and flies on.
  H->KeyDown(kFireKey);
  H->Step(1);
  H->KeyUp(kFireKey);
  H->Step(1);
  EXPECT_EQ(CountPlayed(H->Sound(), "Sounds/shot.wav"), 1);
  std::vector<TSprite*> Shots = SpritesNamed("fire1");
  ASSERT_EQ(Shots.size(), 1u);
  const float ShotX = Shots[0]->X;
  const std::vector<TColorWord> BeforeFlight = H->ReadPixels();
  H->Step(5);
  Shots = SpritesNamed("fire1");
  ASSERT_EQ(Shots.size(), 1u);
  EXPECT_GT(Shots[0]->X, ShotX) << "flies the way he faces";
  EXPECT_GT(DifferingPixels(BeforeFlight, H->ReadPixels(), {static_cast<int32_t>(ShotX), static_cast<int32_t>(Shots[0]->Y), 80, 20}), 10);
}

TEST_F(PlayLevel, TheFarmerLosesALifeAndStartsOverBlinking) {
  PlayIntro();
  H->KeyDown(kLeftKey);  // face left, so the respawn's own facing shows
  H->Step(10);
  H->KeyUp(kLeftKey);
  const float StartX = Actor().StartX, StartY = Actor().StartY;
  const float BirdTimer = Level().BirdTimer;

  Actor().SetHealth(-1.0f);  // fatal damage: the death pose plays out
  EXPECT_TRUE(Actor().ImageName.find("actor_dead") == 0) << Actor().ImageName;
  ASSERT_GT(H->StepUntil([] { return GameState == gsLostLife; }, 300), 0);
  EXPECT_TRUE(F().PlayerDied);
  EXPECT_EQ(CountPlayed(H->Sound(), "Sounds/lostlife.wav"), 1);
  EXPECT_EQ(F().GetLives(), 3) << "taken when the state ends";

  // The world goes on, the level's timers stand still.
  std::vector<float> EnemyX;
  for (const char* Name : {"e1_go", "e2_go"})
    for (TSprite* S : SpritesNamed(Name)) EnemyX.push_back(S->X);
  const float BirdTimerHeld = Level().BirdTimer;
  EXPECT_LT(BirdTimerHeld, BirdTimer);
  H->Step(50);
  std::vector<float> EnemyXLater;
  for (const char* Name : {"e1_go", "e2_go"})
    for (TSprite* S : SpritesNamed(Name)) EnemyXLater.push_back(S->X);
  EXPECT_NE(EnemyX, EnemyXLater) << "enemies walk on";
  EXPECT_EQ(Level().BirdTimer, BirdTimerHeld);

  ASSERT_GT(H->StepUntil([] { return GameState == gsPlaying; }, 300), 0);
  EXPECT_EQ(F().GetLives(), 2);
  EXPECT_FALSE(F().PlayerDied);
  EXPECT_NEAR(Actor().X, StartX, 10.0f) << "at the start (the facing keeps the feet in place)";
  EXPECT_NEAR(Actor().Y, StartY, 1.0f);
  EXPECT_GT(Actor().InvulnerableTime, 1.9f);
  EXPECT_LE(Actor().InvulnerableTime, 2.0f);

  // Blinking: shown and hidden in turn, a quarter second each, and the frames show it.
  std::vector<TColorWord> Shown, Hidden;
  for (int I = 0; I < 60 && (Shown.empty() || Hidden.empty()); ++I) {
    H->Step(1);
    if (Actor().JumpState != jsNone) continue;  // compare frames of him standing
    (Actor().Visible ? Shown : Hidden) = H->ReadPixels();
  }
  ASSERT_FALSE(Shown.empty());
  ASSERT_FALSE(Hidden.empty());
  const TBox Box = ActorBox();
  EXPECT_GT(DifferingPixels(Shown, Hidden, Box), Box.W * Box.H / 5);
  H->StepUntil([&] { return !(Actor().InvulnerableTime > 0); }, 300);
  EXPECT_TRUE(Actor().Visible);
}

TEST_F(PlayLevel, PauseFreezesTheWorld) {
  PlayIntro();
  H->Press(kPKey);
  H->Step(1);
  ASSERT_EQ(GameState, gsPause);
  std::vector<float> Before;
  for (TSprite* S : SpritesNamed("e1_go")) Before.push_back(S->X);
  const std::vector<TColorWord> Frame = H->ReadPixels();
  H->Step(30);
  std::vector<float> After;
  for (TSprite* S : SpritesNamed("e1_go")) After.push_back(S->X);
  EXPECT_EQ(Before, After);
  EXPECT_EQ(DifferingPixels(Frame, H->ReadPixels(), {0, 0, 800, 520}), 0) << "the level picture stands still";
  H->Press(kPKey);
  H->Step(20);
  std::vector<float> Resumed;
  for (TSprite* S : SpritesNamed("e1_go")) Resumed.push_back(S->X);
  EXPECT_EQ(GameState, gsPlaying);
  EXPECT_NE(Before, Resumed);
}

// The canvas's faster ways (rectangle fills, two-colour text copied from its colour atlas)
// against the plain triangles it can send instead: the paused level with its HUD, white fading
// to yellow in every glyph, matches within 2 in every channel, first drawn and drawn again.
TEST_F(PlayLevel, TheHudMatchesThePlainTriangles) {
  PlayIntro();
  H->Press(kPKey);
  H->Step(1);
  ASSERT_EQ(GameState, gsPause);
  auto frame = [&](bool Plain) {
    F().MyCanvas->SetPlainGeometry(Plain);
    H->Step(1);
    TFrame f;
    f.Width = 800;
    f.Height = 600;
    f.Pixels = H->ReadPixels();
    return f;
  };
  const TFrame plain = frame(true);
  ASSERT_EQ(CompareFrames(plain, frame(true), 0).Count, 0) << "the paused frame repeats";
  std::set<TColorWord> shades;
  for (int32_t y = 520; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) shades.insert(plain.At(x, y));
  EXPECT_GT(shades.size(), 40u) << "the HUD's shades";
  for (const char* pass : {"drawn afresh", "from the atlas"}) {
    const TFrameDiff d = CompareFrames(plain, frame(false), 2);
    EXPECT_EQ(d.Count, 0) << pass << ": " << DiffText(d);
  }
}

}  // namespace
