// The frame time: measured at each render from the previous one, 0 on the first frame, capped
// at 0.1 s, an unsigned 32-bit difference, and restarted by activation.
#include <gtest/gtest.h>

#include "harness/GameHarness.h"

namespace {

struct TGapCase {
  const char* Name;
  uint32_t GapMs;
  float Expected;
};

class FrameGap : public ::testing::TestWithParam<TGapCase> {};

TEST_P(FrameGap, GapBetweenTwoFramesGivesCappedSeconds) {
  GameHarness H;
  H.Step(1, 16);
  ASSERT_EQ(H.Frames(), 1);
  EXPECT_EQ(H.Form().FrameTime, 0.0f) << "the first frame measures nothing";
  H.Step(1, GetParam().GapMs);
  EXPECT_FLOAT_EQ(H.Form().FrameTime, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(FrameGaps, FrameGap,
                         ::testing::Values(TGapCase{"OneTick", 5, 0.005f}, TGapCase{"Sixty", 16, 0.016f},
                                           TGapCase{"AtCap", 100, 0.1f}, TGapCase{"JustOver", 101, 0.1f},
                                           TGapCase{"TwoSeconds", 2000, 0.1f}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FrameTime, UnsignedWrapOfTheTickCount) {
  THarnessOptions O;
  O.StartTick = 0xFFFFFFF0u - 20;
  GameHarness H(O);
  H.Step(1, 10);
  H.Step(1, 40);  // from 2^32 - 26 to 14
  EXPECT_FLOAT_EQ(H.Form().FrameTime, 0.040f);
}

TEST(FrameTime, ATickOfZeroIsARealFrame) {
  THarnessOptions O;
  O.StartTick = 0xFFFFFFF0u;
  GameHarness H(O);
  H.Step(1, 16);  // the first frame lands on tick 0 exactly
  EXPECT_EQ(LastTick, 0u);
  EXPECT_EQ(H.Form().FrameTime, 0.0f);
  H.Step(1, 30);
  EXPECT_FLOAT_EQ(H.Form().FrameTime, 0.030f);
}

TEST(FrameTime, ActivationRestartsTheMeasure) {
  GameHarness H;
  H.Step(3, 16);
  H.FocusLost();
  const int Before = H.Frames();
  H.Step(20, 100);  // two idle seconds: no frames while inactive
  EXPECT_EQ(H.Frames(), Before);
  H.FocusGained();
  H.Step(1, 20);
  EXPECT_FLOAT_EQ(H.Form().FrameTime, 0.020f) << "measured from the activation";
}

TEST(FrameTime, ValuesWithoutFrameProcedureDoNotRender) {
  GameHarness H;
  H.Step(1, 16);
  const uint32_t Last = LastTick;
  for (uint8_t S : {2, 10, 15, 20, 33, 200}) {
    GameState = static_cast<TGameState>(S);
    H.Step(1, 16);
  }
  EXPECT_EQ(H.Frames(), 1);
  EXPECT_EQ(LastTick, Last);
}

}  // namespace
