// The HUD's texts as they reach the canvas: real fonts on a headless device, drawn to the
// recording canvas, checked glyph by glyph for place, colours and blend.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "MapFixtures.h"
#include "assets/ImageFormat.h"
#include "assets/RecordWriter.h"
#include "assets/Stream.h"
#include "platform/GfxDevice.h"

namespace {

TGfxDevice* HudDevice() {
  static std::unique_ptr<TGfxDevice> device = [] {
    { TDXMultiTexture warm(nullptr); }  // the texture registry must outlive the device
    auto d = std::make_unique<TGfxDevice>();
    d->VSync = false;
    return d->Initialize() ? std::move(d) : nullptr;
  }();
  return device.get();
}

// 96 glyphs from the space on, each GlyphW wide and 20 high.
TGfxFont* AddFont(TGfxFonts& Fonts, const char* Name, int32_t GlyphW) {
  TImageRecordHeader h;
  h.PixelFormat = ifA8;
  h.PatternWidth = h.VisibleWidth = 16;
  h.PatternHeight = h.VisibleHeight = 20;
  h.TextureWidth = 256;
  h.TextureHeight = 140;
  h.PatternCount = 96;
  std::vector<uint8_t> rows(256 * 140, 255);
  std::vector<TGlyphSize> glyphs(96, TGlyphSize{GlyphW, 20});
  TMemoryStream m(BuildFontRecord(32, 0, glyphs, BuildImageRecord(h, rows)));
  TGfxFont* f = Fonts.Add();
  f->Name = Name;
  EXPECT_TRUE(f->LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull));
  return f;
}

std::vector<TDrawCall> CallsOf(const RecordingCanvas& Canvas, const TGfxFont* Font) {
  std::vector<TDrawCall> out;
  for (const TDrawCall& d : Canvas.Calls)
    if (d.Image == Font->Image()) out.push_back(d);
  return out;
}

TEST(HudText, LabelsValuesAndTimersInTheirFontsAndColours) {
  TGfxDevice* device = HudDevice();
  ASSERT_NE(device, nullptr) << "no headless device";
  TFakeContext c;
  AddActorImages(c);
  c.AddImage("fly", 120, 60);
  c.AddImage("bonus6b", 40, 36);
  TGfxFonts fonts(device);
  fonts.Canvas = &c.Canvas;
  TGfxFont* timer = AddFont(fonts, "Digits", 8);  // the first font: power-up timers
  TGfxFont* pause = AddFont(fonts, "PauseText", 10);
  c.FontList = &fonts;

  TempDir dir;
  dir.Enter();
  WriteBytes(dir, "Data/level2.map", CompileMap("max-active 1\nclouds fly\nplayer 100 100\n"));
  TGameLevel& level = c.MakeLevel();
  c.Level_ = 2;
  level.LoadLevel(2);
  dir.Leave();
  ASSERT_TRUE(level.Loaded);
  c.Score = 1230;
  level.EnemiesLeft = 7;
  level.FireBoostTime = 12.345f;
  c.Canvas.Clear();
  level.Draw();

  // "Level" "2" "Score" "1230" "Lives" "3" "Mutants" "7", one quad a character.
  std::vector<TDrawCall> text = CallsOf(c.Canvas, pause);
  ASSERT_EQ(text.size(), 5u + 1 + 5 + 4 + 5 + 1 + 7 + 1);
  const TDrawCall& first = text[0];
  EXPECT_EQ(first.Quad.P[0].X, RoundEven(120 - pause->TextWidth("Level") * 0.5));
  EXPECT_EQ(first.Quad.P[0].Y, 526.0f);
  EXPECT_EQ(first.Colors.C[0], 0xFFFFFFFFu);  // white at the top
  EXPECT_EQ(first.Colors.C[3], 0xFF00FFFFu);  // yellow at the bottom
  EXPECT_EQ(first.Effect, 1284);
  const TDrawCall& levelValue = text[5];
  EXPECT_EQ(levelValue.Quad.P[0].X, RoundEven(120 - pause->TextWidth("2") * 0.5));
  EXPECT_EQ(levelValue.Quad.P[0].Y, 558.0f);
  EXPECT_EQ(levelValue.Ref.Pattern, '2' - 32);
  const TDrawCall& score = text[11];  // "1230" starts after "Level2Score"
  EXPECT_EQ(score.Quad.P[0].X, RoundEven(310 - pause->TextWidth("1230") * 0.5));
  EXPECT_EQ(score.Ref.Pattern, '1' - 32);
  EXPECT_EQ(text.back().Ref.Pattern, '7' - 32);
  EXPECT_EQ(text.back().Quad.P[0].X, RoundEven(680 - pause->TextWidth("7") * 0.5));

  std::vector<TDrawCall> digits = CallsOf(c.Canvas, timer);
  ASSERT_EQ(digits.size(), 4u);  // "12.3"
  EXPECT_EQ(digits[0].Quad.P[0].X, 40.0f);
  EXPECT_EQ(digits[0].Quad.P[0].Y, 360.0f);
  EXPECT_EQ(digits[2].Ref.Pattern, '.' - 32);
}

}  // namespace
