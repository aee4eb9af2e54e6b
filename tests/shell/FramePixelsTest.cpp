// A drawn frame read back through the harness, and saved as a picture.
#include <gtest/gtest.h>

#include <fstream>

#include "harness/GameHarness.h"

namespace {

// Draws a red square through the window's canvas in every frame.
class SquarePainter : public TGfxDeviceSubscriber {
 public:
  // The canvas is borrowed from the form, so a painter must not draw after its harness is gone.
  // The tests declare it after the harness, which destroys it first.
  SquarePainter(TGfxDevice* Device, TGfxCanvas* Canvas) : TGfxDeviceSubscriber(Device), FCanvas(Canvas) {}
  void HandleNotice(int32_t Code) override {
    if (Code == msgBeginScene)
      FCanvas->FillQuadColours(QuadFromBounds(100, 50, 200, 100), CornerColorsOf(0xFF0000FFu), 1);
  }

 private:
  TGfxCanvas* FCanvas;
};

// Masks off the top byte, alpha, so the checks compare colour alone.
constexpr TColorWord kRgb = 0x00FFFFFFu;

TEST(FramePixels, ADrawnFrameReadsBack) {
  GameHarness H;
  SquarePainter Painter(H.Form().Device.get(), H.Form().MyCanvas.get());
  H.Step(1);
  ASSERT_EQ(H.Frames(), 1);
  const std::vector<TColorWord> Pixels = H.ReadPixels();
  ASSERT_EQ(Pixels.size(), 800u * 600u);
  EXPECT_EQ(H.Pixel(150, 100) & kRgb, 0x0000FFu) << "inside the square";
  EXPECT_EQ(H.Pixel(100, 50) & kRgb, 0x0000FFu) << "its top-left pixel";
  // The quad starts at 100, 50 and is 200 by 100, so its right and bottom edges, 300 and 150, are
  // already outside.
  EXPECT_EQ(H.Pixel(299, 149) & kRgb, 0x0000FFu) << "its bottom-right pixel";
  EXPECT_EQ(H.Pixel(300, 100) & kRgb, 0u) << "right of it: cleared to black";
  EXPECT_EQ(H.Pixel(150, 150) & kRgb, 0u) << "below it";
  EXPECT_EQ(H.Pixel(0, 0) & kRgb, 0u);

  const std::filesystem::path Png = H.GameDir() / "frame.png";
  ASSERT_TRUE(H.SavePng(Png));
  std::ifstream In(Png, std::ios::binary);
  char Sig[8] = {};
  In.read(Sig, 8);
  EXPECT_EQ(std::string(Sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST(FramePixels, EachFrameStartsCleared) {
  GameHarness H;
  {
    SquarePainter Painter(H.Form().Device.get(), H.Form().MyCanvas.get());
    H.Step(1);
    EXPECT_EQ(H.Pixel(150, 100) & kRgb, 0x0000FFu);
  }
  // The painter's block has ended, so nothing draws the square now; red here would be left over
  // from the previous frame.
  H.Step(1);
  EXPECT_EQ(H.Pixel(150, 100) & kRgb, 0u);
}

}  // namespace
