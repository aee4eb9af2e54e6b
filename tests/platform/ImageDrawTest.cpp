// Where the image helpers of the canvas put a pattern: checked on the recorded textured quads.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/GfxTexture.h"
#include "support/RecordingCanvas.h"

namespace {

// An image whose visible size is 40 x 20; it never needs a device here.
class FakeImage : public TDXMultiTexture {
 public:
  // The base class is handed a null device, so the tests may only use calls that work without one.
  FakeImage() : TDXMultiTexture(nullptr) {}
  // Width and height differ so that swapped sides show up. Half the size, 20 and 10, is what the
  // centred cases below move by.
  TVec2 DrawSize() const override { return Vec2(40, 20); }
};

// Quad and Colors list the corners in the order top-left, top-right, bottom-right, bottom-left,
// and the check compares them corner by corner.
struct Expected {
  const char* Name;
  TQuad Quad;
  int32_t Pattern;
  uint8_t FlipH, FlipV;
  TCornerColors Colors;
  TDrawEffect Effect;
};

TEST(ImageHelpers, QuadPatternFlipsAndColours) {
  FakeImage img;
  RecordingCanvas canvas;
  // Each corner has its own colour, so a helper that reorders corners fails.
  const TCornerColors four = CornerColors4(0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u);
  const TQuad free = QuadFromPoints(1, 2, 30, 4, 28, 40, 3, 38);

  canvas.DrawImage(&img, 10, 20, 3, 1284);
  // Measured from the corner: 40 * 2.0 = 80 wide and 20 * 0.5 = 10 high, so the quad ends at (180,
  // 60). The bytes 1, 2, 3, 4 are packed lowest first into 0x04030201.
  canvas.DrawImageScaled(&img, 2, 100, 50, 2.0, 0.5, false, true, false, 1, 2, 3, 4, 260);
  // The unscaled image at (100, 50) has its middle at (120, 60). Doubling it to 80 x 40 about that
  // point gives (80, 40) to (160, 80).
  canvas.DrawImageScaled(&img, 0, 100, 50, 2.0, 2.0, true, false, false, 255, 255, 255, 255, 1);
  canvas.DrawImageScaledColours(&img, 1, 0, 0, 1.0, 1.0, true, false, true, four, 1284);
  canvas.DrawImageRotatedScaled(&img, 1, 200, 100, 0.0, 1.0, 1.0, false, true, four, 1284);
  // The top-left corner lies (-20, -10) from the middle, (-40, -20) at twice the size. A quarter
  // turn makes that (20, -40), which lands at (220, 60).
  canvas.DrawImageRotated(&img, 5, 200, 100, M_PI / 2, 2.0, 0x80FFFFFFu, 260);
  canvas.DrawImageOnQuad(&img, 7, free, true, true, four, 1);
  canvas.DrawImage(nullptr, 0, 0, 0, 1);  // no image: nothing recorded

  const Expected want[] = {
      {"DrawImage", QuadFromPoints(10, 20, 50, 20, 50, 40, 10, 40), 3, 0, 0, CornerColorsOf(0xFFFFFFFFu), 1284},
      {"Scaled from the corner", QuadFromPoints(100, 50, 180, 50, 180, 60, 100, 60), 2, 1, 0,
       CornerColorsOf(0x04030201u), 260},
      {"Scaled about the centre", QuadFromPoints(80, 40, 160, 40, 160, 80, 80, 80), 0, 0, 0,
       CornerColorsOf(0xFFFFFFFFu), 1},
      {"Scale 1 about the centre", QuadFromPoints(0, 0, 40, 0, 40, 20, 0, 20), 1, 0, 1, four, 1284},
      {"Rotated and scaled: (X, Y) is the middle", QuadFromPoints(180, 90, 220, 90, 220, 110, 180, 110), 1, 0, 1,
       four, 1284},
      // Turned a quarter about its middle at twice the size: the top-left corner goes top-right.
      {"Rotated", QuadFromPoints(220, 60, 220, 140, 180, 140, 180, 60), 5, 0, 0, CornerColorsOf(0x80FFFFFFu), 260},
      {"On a quad", free, 7, 1, 1, four, 1},
  };
  // Must stop the test on a mismatch, because the loop indexes both lists. The count also proves
  // that the null image recorded nothing.
  ASSERT_EQ(canvas.Calls.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const TDrawCall& c = canvas.Calls[i];
    const Expected& w = want[i];
    EXPECT_EQ(c.Kind, TDrawKind::dkTexturedQuad) << w.Name;
    EXPECT_EQ(c.Image, &img) << w.Name;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(c.Quad.P[k].X, w.Quad.P[k].X, 1e-3) << w.Name << " corner " << k;
      EXPECT_NEAR(c.Quad.P[k].Y, w.Quad.P[k].Y, 1e-3) << w.Name << " corner " << k;
      EXPECT_EQ(c.Colors.C[k], w.Colors.C[k]) << w.Name << " corner " << k;
    }
    EXPECT_EQ(c.Ref.Pattern, w.Pattern) << w.Name;
    EXPECT_EQ(c.Ref.FlipH, w.FlipH) << w.Name;
    EXPECT_EQ(c.Ref.FlipV, w.FlipV) << w.Name;
    EXPECT_EQ(c.Ref.W, 0) << w.Name;  // the whole visible area
    EXPECT_EQ(c.Effect, w.Effect) << w.Name;
  }
}

TEST(RecordingCanvasClip, EachCallKeepsTheClipInForce) {
  RecordingCanvas canvas;
  canvas.FillQuadColours(QuadFromBounds(0, 0, 5, 5), CornerColorsOf(1), 1);
  // Recorded calls get this clip cut to the 800 x 600 canvas, so left -5 becomes 0 and bottom 700
  // becomes 600, while ClipHistory keeps the rectangle as it was given.
  canvas.SetClipping(TRect{-5, 10, 100, 700});
  canvas.DrawCircle(Vec2(3, 4), 2.5f, 7, 1284);
  ASSERT_EQ(canvas.Calls.size(), 2u);
  EXPECT_EQ(canvas.Calls[0].Clip.Right, 800);
  EXPECT_EQ(canvas.Calls[1].Clip.Left, 0);
  EXPECT_EQ(canvas.Calls[1].Clip.Top, 10);
  EXPECT_EQ(canvas.Calls[1].Clip.Bottom, 600);
  EXPECT_EQ(canvas.Calls[1].Kind, TDrawKind::dkCircle);
  EXPECT_FLOAT_EQ(canvas.Calls[1].Radius, 2.5f);
  ASSERT_EQ(canvas.ClipHistory.size(), 1u);
  EXPECT_EQ(canvas.ClipHistory[0].Left, -5);
}

}  // namespace
