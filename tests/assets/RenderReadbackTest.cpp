// An image and a line of text drawn in one frame on the real (headless) device, read back.
#include <gtest/gtest.h>

#include "assets/AssetFixtures.h"
#include "assets/ImageFormat.h"
#include "assets/Stream.h"
#include "platform/GfxCanvas.h"
#include "platform/GfxDevice.h"
#include "support/Pixels.h"

namespace {

TEST(RenderReadbackTest, ImageAndTextReachTheFrame) {
  TGfxDevice* device = TestDevice();
  ASSERT_NE(device, nullptr);
  TGfxCanvas canvas(device);

  // A 16 x 16 image, left half opaque red, right half transparent.
  TImageRecordHeader h;
  h.PixelFormat = ifA8R8G8B8;
  h.TextureWidth = 16;
  h.TextureHeight = 16;
  TGfxImage image(device);
  TMemoryStream picture(
      BuildImageRecord(h, MakeRows(h, [](int32_t, int32_t x, int32_t) { return x < 8 ? 0xFFFF0000u : 0u; })));
  ASSERT_TRUE(image.LoadFromStream(picture));

  // A font whose one glyph ("A") is a solid 4 x 6 block in an 8 x 8 cell.
  TImageRecordHeader g;
  g.PixelFormat = ifA8;
  g.TextureWidth = 8;
  g.TextureHeight = 8;
  const auto glyphs = BuildImageRecord(g, MakeRows(g, [](int32_t, int32_t x, int32_t y) { return x < 4 && y < 6 ? 0xFFu : 0u; }));
  TGfxFonts fonts(device);
  fonts.Canvas = &canvas;
  TGfxFont* font = fonts.Add();
  TMemoryStream record(BuildFontRecord('A', 0, {{5, 6}}, glyphs));
  ASSERT_TRUE(font->LoadFromStream(record, TGfxQuality::aqHigh, TAlphaLevel::alFull));

  device->OnRender = [&](TGfxDevice*) {
    canvas.DrawImage(&image, 10, 10, 0, 1284);
    font->TextOut("A", 100, 200, 0xFF00FF00);  // canvas word: green
  };
  device->Render(0xFF402010, true);
  device->OnRender = nullptr;
  const TFrame frame = ReadFrame(*device);
  ASSERT_EQ(frame.Width, 800);

  const TColorWord red = 0xFF0000FF, green = 0xFF00FF00, back = 0xFF402010;
  EXPECT_TRUE(NearColour(frame.At(12, 12), red, 2)) << ColourText(frame.At(12, 12));
  EXPECT_TRUE(NearColour(frame.At(21, 20), back, 2)) << "transparent half: " << ColourText(frame.At(21, 20));
  EXPECT_TRUE(NearColour(frame.At(9, 9), back, 2)) << ColourText(frame.At(9, 9));
  EXPECT_EQ(frame.CountOtherThan(TRect{10, 10, 18, 26}, red, 2), 0);
  EXPECT_TRUE(NearColour(frame.At(101, 202), green, 2)) << ColourText(frame.At(101, 202));
  EXPECT_TRUE(NearColour(frame.At(106, 202), back, 2)) << ColourText(frame.At(106, 202));
  EXPECT_EQ(frame.CountOtherThan(TRect{100, 200, 104, 206}, green, 2), 0);
}

}  // namespace
