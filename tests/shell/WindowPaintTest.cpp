// A window that lost its picture (covered, re-framed by a window manager, resized) is painted at
// once, also while the game is inactive and its frames stand still: the last frame is shown
// again, and no game time passes.
#include <SDL.h>

#include <gtest/gtest.h>

#include "frontend/MenuHandlers.h"
#include "harness/GameHarness.h"
#include "support/Pixels.h"

namespace {

// A window whose frames are drawn into a texture, as on the desktop's accelerated renderers: its
// picture can be lost (the software renderer's own one cannot).
THarnessOptions Desktop() { return {.Data = THarnessData::hdBuilt, .Create = false}; }
void Start(GameHarness& H) {
  H.Form().Device->FrameInTexture = true;
  H.Create();
}

// What the window shows, after its picture was lost: the window cleared to one colour.
void LosePicture(TGfxDevice& Device) {
  SDL_SetRenderTarget(Device.Renderer(), nullptr);
  SDL_SetRenderDrawColor(Device.Renderer(), 0x20, 0x40, 0x60, 0xFF);
  SDL_RenderClear(Device.Renderer());
}

struct TWorld {
  uint8_t State;
  float StateTime, FrameTime;
  uint32_t LastTick;
  std::vector<float> SpriteX;
  bool operator==(const TWorld&) const = default;
};

void PrintTo(const TWorld& W, std::ostream* Os) {
  *Os << "state " << int(W.State) << ", state time " << W.StateTime << ", frame time " << W.FrameTime
      << ", last tick " << W.LastTick << ", sprites at";
  for (float X : W.SpriteX) *Os << " " << X;
}

TWorld WorldOf(TForm1& F) {
  TWorld W{GameState, F.StateTime, F.FrameTime, LastTick, {}};
  // The pointer follows the mouse in every frame drawn; the world's sprites stand still.
  for (int32_t I = 0; I < F.SpriteEngine->Count(); ++I)
    if (F.SpriteEngine->Items(I) != F.CursorSprite) W.SpriteX.push_back(F.SpriteEngine->Items(I)->X);
  return W;
}

TEST(WindowPaint, AnExposedInactiveWindowShowsItsLastFrameAndNothingMoves) {
  GameHarness H(Desktop());
  Start(H);
  TForm1& F = H.Form();
  F.EnterState(gsMainMenu);
  H.Step(30);  // clouds drifting over the menu
  H.FocusLost();
  H.Step(5);  // no frames while inactive
  const TFrame Shown = ReadFrame(*F.Device);
  ASSERT_GT(Shown.Width, 0);
  const TWorld Before = WorldOf(F);
  ASSERT_GT(Before.SpriteX.size(), 1u);
  const uint64_t Presents = F.Device->Presents();
  H.ClearTraces();

  LosePicture(*F.Device);
  ASSERT_GT(CompareFrames(ReadFrame(*F.Device), Shown, 0).Count, 0);
  H.Expose();
  EXPECT_EQ(F.Device->Presents(), Presents + 1);
  const TFrameDiff D = CompareFrames(ReadFrame(*F.Device), Shown, 0);
  EXPECT_EQ(D.Count, 0) << DiffText(D);
  EXPECT_EQ(WorldOf(F), Before) << "no game time passed and nothing moved";
  EXPECT_TRUE(H.Calls.empty()) << "no state procedure ran";

  // Inactive, the frames still wait for the activation; then the time since it counts.
  H.Step(3);
  EXPECT_EQ(F.Device->Presents(), Presents + 1);
  H.FocusGained();
  H.Step(1);
  EXPECT_FLOAT_EQ(F.FrameTime, 0.01f);
}

TEST(WindowPaint, AnExposeInPauseShowsThePausedLevel) {
  GameHarness H(Desktop());
  Start(H);
  TForm1& F = H.Form();
  H.Step(1);
  ResetNewGame();  // what the start button does, without its screens
  F.LeaveState(GameState);
  F.EnterState(gsPlaying);  // the level's intro first
  ASSERT_GT(H.StepUntil([] { return GameState == gsPlaying; }, 400), 0);
  H.Step(20);
  H.FocusLost();  // play pauses behind an inactive window
  ASSERT_EQ(int{GameState}, int{gsPause});
  H.Step(2);
  const TFrame Shown = ReadFrame(*F.Device);
  const TWorld Before = WorldOf(F);
  LosePicture(*F.Device);
  H.Expose();
  const TFrameDiff D = CompareFrames(ReadFrame(*F.Device), Shown, 0);
  EXPECT_EQ(D.Count, 0) << DiffText(D);
  const TWorld After = WorldOf(F);
  EXPECT_TRUE(After == Before) << ::testing::PrintToString(After) << "\n" << ::testing::PrintToString(Before);
}

// A window manager that frames the window while the logos run takes the focus: the logo, as far
// as it has faded in, stays on the window instead of black.
TEST(WindowPaint, AReFramedWindowKeepsTheLogo) {
  GameHarness H(Desktop());
  Start(H);
  TForm1& F = H.Form();
  H.Step(60);
  ASSERT_EQ(GameState, gsLogo);
  H.FocusLost();
  const TFrame Logo = ReadFrame(*F.Device);
  EXPECT_GT(Logo.CountOtherThan(TRect{200, 150, 600, 450}, 0xFF000000u, 8), 1000) << "the logo shows";
  LosePicture(*F.Device);
  H.Expose();
  const TFrameDiff D = CompareFrames(ReadFrame(*F.Device), Logo, 0);
  EXPECT_EQ(D.Count, 0) << "the logo is back: " << DiffText(D);
}

// Nothing presented yet to show again: the current state is drawn once, taking no time.
TEST(WindowPaint, AnExposeBeforeTheFirstFrameDrawsAStillFrame) {
  GameHarness H(Desktop());
  Start(H);
  TForm1& F = H.Form();
  ASSERT_FALSE(F.Device->HasFrame());
  H.FocusLost();
  const TWorld Before = WorldOf(F);
  H.Expose();
  EXPECT_EQ(H.Frames(), 1);
  EXPECT_TRUE(F.Device->HasFrame());
  EXPECT_EQ(WorldOf(F), Before);
  EXPECT_EQ(F.LogoFrames, 0);
  // Painted again, the same picture comes back without drawing it anew.
  const TFrame Still = ReadFrame(*F.Device);
  LosePicture(*F.Device);
  H.Expose();
  EXPECT_EQ(H.Frames(), 1);
  EXPECT_EQ(CompareFrames(ReadFrame(*F.Device), Still, 0).Count, 0);
}

}  // namespace
