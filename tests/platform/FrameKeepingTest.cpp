// A presented frame shown again without drawing it anew: from the software renderer's own window
// picture, and from the frame texture the other renderers draw into; a drawing shown over it
// leaves no trace on the frame.
#include <SDL.h>

#include <gtest/gtest.h>

#include "DeviceFixture.h"

namespace {

// The parameter: frames drawn into a texture of their own.
class FrameKeeping : public DeviceTest, public ::testing::WithParamInterface<bool> {
 protected:
  void Configure(TGfxDevice& D) override { D.FrameInTexture = GetParam(); }
  void Square(TColorWord C, float X) { Canvas->FillQuadColours(QuadFromBounds(X, 100, 100, 100), CornerColorsOf(C), 1); }
  // A frame with one square, rendered and presented.
  TFrame Present(TColorWord C) {
    Device->OnRender = [&](TGfxDevice*) { Square(C, 100); };
    Device->Render(0, true);
    Device->PresentFrame();
    Device->OnRender = nullptr;
    return ReadFrame(*Device);
  }
  int32_t Differ(const TFrame& A, const TFrame& B) { return CompareFrames(A, B, 0).Count; }
};

TEST_P(FrameKeeping, ShowsTheLastFrameAgainAndDrawingsOverItLeaveNoTrace) {
  EXPECT_FALSE(Device->HasFrame());
  EXPECT_FALSE(Device->Represent()) << "nothing presented yet: black";
  EXPECT_EQ(ReadFrame(*Device).CountOtherThan(TRect{0, 0, 800, 600}, kBlack), 0);
  EXPECT_EQ(Device->Presents(), 1u);

  const TFrame Red = Present(kRed);
  ASSERT_EQ(Red.At(150, 150), kRed);
  EXPECT_TRUE(Device->HasFrame());
  if (GetParam()) {
    // What an uncovered window shows before it is painted: the frame is not in it any more.
    SDL_SetRenderDrawColor(Device->Renderer(), 9, 9, 9, 0xFF);
    SDL_RenderClear(Device->Renderer());
    ASSERT_GT(Differ(ReadFrame(*Device), Red), 0);
  }
  EXPECT_TRUE(Device->Represent());
  EXPECT_EQ(Differ(ReadFrame(*Device), Red), 0);

  int Scenes = 0;
  EXPECT_TRUE(Device->Represent([&] {
    ++Scenes;
    Square(kGreen, 400);
  }));
  EXPECT_EQ(Scenes, 1);
  const TFrame Over = ReadFrame(*Device);
  EXPECT_EQ(Over.At(150, 150), kRed);
  EXPECT_EQ(Over.At(450, 150), kGreen);
  EXPECT_TRUE(Device->Represent([&] { Square(kGreen, 420); }));  // drawn over the frame, not over the last drawing
  EXPECT_EQ(ReadFrame(*Device).At(410, 150), kBlack);
  EXPECT_TRUE(Device->Represent());
  EXPECT_EQ(Differ(ReadFrame(*Device), Red), 0) << "the drawing over it is gone";
  EXPECT_EQ(Device->Presents(), 6u);

  // A new frame is what is shown again from then on.
  const TFrame Blue = Present(kBlue);
  EXPECT_TRUE(Device->Represent([&] { Square(kGreen, 400); }));
  EXPECT_TRUE(Device->Represent());
  EXPECT_EQ(Differ(ReadFrame(*Device), Blue), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowPictureAndTexture, FrameKeeping, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& I) { return I.param ? "InTexture" : "InWindow"; });

}  // namespace
