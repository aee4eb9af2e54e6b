// The drawing by state, read back from frames drawn with the built game art.
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/GameHarness.h"

namespace {

// Draws single frames with the built art and judges them by their pixels: where anything is lit,
// how bright it is and in which colour. The tests set GameState directly, without EnterState, step
// one tick and read the 800 by 600 frame back as rows of colour words. Any lit pixel outside the
// expected area fails, and a count of lit pixels guards against an empty frame passing. The level
// text's fade is checked twice, as a computed colour and as drawn brightness.
struct TAlphaRow {
  float StateTime;
  uint32_t Alpha;
};

TEST(LevelText, FadesFromOpaqueToClearOverThreeSeconds) {
  // (3 - t) x 255 x 0.333333333, halves to even, kept within a byte.
  const TAlphaRow Rows[] = {{0.0f, 255}, {0.5f, 212}, {1.0f, 170}, {1.5f, 127}, {2.99f, 1}, {3.0f, 0}, {3.5f, 0}};
  // At 1.5 the product is just under 127.5, because the factor is a little less than a third, so
  // it gives 127 and not 128. At 3.5 it is about -42.5 and is held at 0.
  for (const TAlphaRow& R : Rows) {
    SCOPED_TRACE(R.StateTime);
    // Alpha sits in the top byte over plain white, so only the opacity changes with time.
    EXPECT_EQ(TForm1::LevelTextColor(R.StateTime), (R.Alpha << 24) | 0x00FFFFFFu);
  }
}

// Builds a new game on the built art for each test and stops if the device failed, since there
// would be no frame to read.
class DrawnFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    THarnessOptions O;
    O.Data = THarnessData::hdBuilt;
    H = std::make_unique<GameHarness>(O);
    ASSERT_TRUE(H->Form().DeviceOk());
  }
  // One frame of State, the very first one (no time has passed in it).
  std::vector<TColorWord> FrameOf(uint8_t State) {
    GameState = static_cast<TGameState>(State);
    H->Step(1);
    return H->ReadPixels();
  }
  std::unique_ptr<GameHarness> H;
};

// Alpha is ignored, so an opaque black pixel counts as black too.
bool Black(TColorWord C) { return (C & 0x00FFFFFFu) == 0; }
// In the pixels read back red is the lowest byte: 0xFF00C8FF has red 255, green 200 and blue 0.
uint8_t Red(TColorWord C) { return C & 0xFF; }
uint8_t Green(TColorWord C) { return (C >> 8) & 0xFF; }
uint8_t Blue(TColorWord C) { return (C >> 16) & 0xFF; }

TEST_F(DrawnFrames, MainMenuAddsTheLogoAtItsCorner) {
  // The options frame is the baseline: it shares the menu's background but has no logo.
  const std::vector<TColorWord> Options = FrameOf(gsOptions);
  const std::vector<TColorWord> Menu = FrameOf(gsMainMenu);
  ASSERT_EQ(Options.size(), 800u * 600u);
  ASSERT_EQ(Menu.size(), Options.size());
  EXPECT_LT(std::count_if(Options.begin(), Options.end(), Black), 800 * 600 / 2) << "the background covers the frame";
  int Differ = 0;
  for (int Y = 0; Y < 600; ++Y)
    for (int X = 0; X < 800; ++X) {
      const size_t I = static_cast<size_t>(Y) * 800 + static_cast<size_t>(X);
      if (Options[I] == Menu[I]) continue;
      ++Differ;
      // Differences may lie only in the bottom right corner, 140 by 80 pixels.
      ASSERT_TRUE(X >= 660 && Y >= 520) << "outside the logo at " << X << "," << Y;
    }
  EXPECT_GT(Differ, 0);
}

// The pointer's picture, with its tip at the mouse position (13, 3 pixels into it).
bool UnderPointer(int X, int Y, TPoint Mouse) {
  // A half-open box of 32 by 32: for a mouse at (700, 500) it covers x 687 to 718 and y 497 to
  // 528.
  return X >= Mouse.X - 13 && X < Mouse.X - 13 + 32 && Y >= Mouse.Y - 3 && Y < Mouse.Y - 3 + 32;
}

TEST_F(DrawnFrames, PauseShowsYellowTextAboveTheCentre) {
  // Kept well away from the text area, so that pointer pixels and text pixels cannot be confused.
  const TPoint Mouse{700, 500};
  H->MouseMove(Mouse.X, Mouse.Y);
  const std::vector<TColorWord> F = FrameOf(gsPause);
  int Yellow = 0, Pointer = 0;
  for (int Y = 0; Y < 600; ++Y)
    for (int X = 0; X < 800; ++X) {
      const TColorWord C = F[static_cast<size_t>(Y) * 800 + static_cast<size_t>(X)];
      if (Black(C)) continue;
      if (UnderPointer(X, Y, Mouse)) {
        ++Pointer;
        continue;
      }
      ASSERT_TRUE(X > 300 && X < 500 && Y >= 280 && Y < 340) << "drawn at " << X << "," << Y;
      // The limit follows green so that dim edge pixels are judged too: with green 200, blue may
      // reach 108.
      ASSERT_LE(Blue(C), Green(C) / 2 + 8) << "blue is masked off at " << X << "," << Y;
      if (Red(C) > 200 && Green(C) > 200) ++Yellow;
    }
  EXPECT_GT(Yellow, 50);
  EXPECT_GT(Pointer, 0) << "the pointer shows over the paused level";
}

TEST_F(DrawnFrames, LogoStateDrawsThePointerAtTheMouse) {
  const TPoint Mouse{400, 300};
  H->MouseMove(Mouse.X, Mouse.Y);
  const std::vector<TColorWord> F = FrameOf(gsLogo);
  int Pointer = 0;
  for (size_t I = 0; I < F.size(); ++I) {
    if (Black(F[I])) continue;
    const int X = static_cast<int>(I % 800), Y = static_cast<int>(I / 800);
    ASSERT_TRUE(UnderPointer(X, Y, Mouse)) << "drawn at " << X << "," << Y;
    ++Pointer;
  }
  EXPECT_GT(Pointer, 0);
}

// The brightest channel of the level text, drawn at state time T.
uint8_t LevelTextPeak(float T) {
  THarnessOptions O;
  O.Data = THarnessData::hdBuilt;
  GameHarness H(O);
  LevelNumber = 7;
  // The first frame adds no time, so the text is drawn at exactly T.
  H.Form().StateTime = T;
  GameState = gsLevelStart;
  H.Step(1);
  uint8_t Peak = 0;
  const std::vector<TColorWord> F = H.ReadPixels();
  for (size_t I = 0; I < F.size(); ++I) {
    const int X = static_cast<int>(I % 800), Y = static_cast<int>(I / 800);
    if (Black(F[I])) continue;
    EXPECT_TRUE(X > 250 && X < 550 && Y >= 300 && Y < 360) << "drawn at " << X << "," << Y;
    // White text over black shows its alpha as brightness, so the peak measures the fade: about
    // 127 at 1.5 seconds.
    Peak = std::max({Peak, Red(F[I]), Green(F[I]), Blue(F[I])});
  }
  return Peak;
}

TEST(LevelText, DrawnAtTheIntroCentreFading) {
  EXPECT_GE(LevelTextPeak(0.0f), 250);
  const uint8_t Half = LevelTextPeak(1.5f);
  EXPECT_GE(Half, 120);
  EXPECT_LE(Half, 130);
}

}  // namespace
