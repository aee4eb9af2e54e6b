// A presented frame shown again without drawing it anew: from the software renderer's own window
// picture, and from the frame texture the other renderers draw into; a drawing shown over it
// leaves no trace on the frame, also in full screen, where the window is larger than the frame.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>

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
  // The whole window as it is on the screen, at its own size (ReadFrame reads 800 x 600 of it).
  TFrame WindowPicture() {
    SDL_Renderer* R = Device->Renderer();
    TFrame F;
    int w = 0, h = 0, lw = 0, lh = 0;
    if (SDL_GetRendererOutputSize(R, &w, &h) != 0) return F;
    SDL_RenderGetLogicalSize(R, &lw, &lh);
    SDL_RenderSetLogicalSize(R, 0, 0);
    F.Pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(R, nullptr, SDL_PIXELFORMAT_ABGR8888, F.Pixels.data(), w * 4) == 0) {
      F.Width = w;
      F.Height = h;
    }
    SDL_RenderSetLogicalSize(R, lw, lh);
    return F;
  }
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

TEST_P(FrameKeeping, FullScreenShowsTheWholeFrameAgain) {
  Device->SetWindowed(false);
  Device->ShowWindow();
  int W = 0, H = 0;
  ASSERT_EQ(SDL_GetRendererOutputSize(Device->Renderer(), &W, &H), 0);
  ASSERT_GT(W, Device->Width) << "the dummy desktop is larger than the frame";
  const float Scale = std::min(float(W) / float(Device->Width), float(H) / float(Device->Height));
  const float Left = (float(W) - float(Device->Width) * Scale) / 2, Top = (float(H) - float(Device->Height) * Scale) / 2;
  const auto OnScreen = [&](const TFrame& F, int32_t X, int32_t Y) {
    return F.At(int32_t(Left + float(X) * Scale), int32_t(Top + float(Y) * Scale));
  };

  Present(kRed);
  const TFrame Shown = WindowPicture();
  ASSERT_EQ(Shown.Width, W);
  ASSERT_EQ(OnScreen(Shown, 150, 150), kRed);
  ASSERT_EQ(OnScreen(Shown, 450, 150), kBlack);

  EXPECT_TRUE(Device->Represent([&] { Square(kGreen, 400); }));
  const TFrame Over = WindowPicture();
  EXPECT_EQ(OnScreen(Over, 150, 150), kRed);
  EXPECT_EQ(OnScreen(Over, 450, 150), kGreen);
  EXPECT_EQ(OnScreen(Over, 700, 500), kBlack);
  // Nothing but the drawing differs from the frame as it was shown (a pixel of slack at its edges).
  int32_t Outside = 0;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      const float lx = (float(x) - Left) / Scale, ly = (float(y) - Top) / Scale;
      const bool InDrawing = lx > 399 && lx < 501 && ly > 99 && ly < 201;
      if (!InDrawing && Over.At(x, y) != Shown.At(x, y)) ++Outside;
    }
  EXPECT_EQ(Outside, 0);
  EXPECT_TRUE(Device->Represent());
  const TFrameDiff Back = CompareFrames(WindowPicture(), Shown, 0);
  EXPECT_EQ(Back.Count, 0) << DiffText(Back);
}

INSTANTIATE_TEST_SUITE_P(WindowPictureAndTexture, FrameKeeping, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& I) { return I.param ? "InTexture" : "InWindow"; });

}  // namespace
