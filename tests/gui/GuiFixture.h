// Shared helpers of the GUI tests: a headless device (fonts need textures), a recording canvas,
// fixed-metric fonts, an image list with a two-pattern glyph image, the GUI base wired to them,
// a byte builder for screen files and a feeder of window events in the window's order.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "platform/GfxCanvas.h"
#include "assets/Stream.h"
#include "gui/GuiBase.h"
#include "platform/GfxDevice.h"
#include "support/RecordingCanvas.h"

// Every glyph of the fixed font is 8 x 16, for the characters 32..126.
constexpr int32_t kGlyphW = 8;
constexpr int32_t kGlyphH = 16;

class GuiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Adds one fixed font to the list (index = its position); false when it did not load.
  bool AddFixedFont();
  // Adds a font that stays unloaded (its record has no image).
  void AddBrokenFont();
  TGuiTaskbar* Root() const { return Gui->Taskbar(); }
  // Glyph quads drawn, in order (every text draws one per character).
  std::vector<TDrawCall> Glyphs() const { return Canvas.OfKind(TDrawKind::dkTexturedQuad); }
  // Loads Bytes into the root.
  bool Load(const std::vector<uint8_t>& Bytes);

  static TGfxDevice* Device;
  RecordingCanvas Canvas;
  std::unique_ptr<TGfxFonts> Fonts;
  std::unique_ptr<TGfxImages> Images;
  TGfxImage* GlyphImage = nullptr;  // images index 0: 2 patterns of 30 x 20
  std::unique_ptr<TGuiBase> Gui;
};

// The GUI over image and font lists of its own, loaded from archives, drawing on a real canvas;
// the fixture's lists and recording canvas are put back after each test.
class LoadedGuiTest : public GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Appends the images, then the fonts, of one archive (the game's order); false if either fails.
  bool LoadArchive(const std::string& File);

  std::unique_ptr<TGfxCanvas> Real;
  std::unique_ptr<TGfxImages> Imgs;
  std::unique_ptr<TGfxFonts> Fnts;
};

// Little-endian screen-file bytes, element by element.
class ScreenBytes {
 public:
  ScreenBytes& I32(int32_t V);
  ScreenBytes& U32(uint32_t V);
  ScreenBytes& U8(uint8_t V);
  ScreenBytes& F64(double V);
  ScreenBytes& Str(const std::string& S);
  // One property entry of each layout.
  ScreenBytes& Text(const std::string& Name, uint8_t Kind, const std::string& Value);
  ScreenBytes& Fill(const std::string& Name, TColorWord C0, TColorWord C1, TColorWord C2, TColorWord C3,
                    uint8_t Visible);
  ScreenBytes& Font(const std::string& Name, int32_t Index, uint32_t C1, uint32_t C2, double Scale, uint8_t Effects,
                    double Spacing);
  std::vector<uint8_t> Bytes;
};

// Window input in the order the window delivers it: a left press is down; a left release is
// click, then up; a double click is double click, then down with the double flag, then up.
struct FeedStep {
  enum TOp : uint8_t { Move, Press, Release, ReleaseNoClick, DoubleClick, KeyDown, KeyUp, KeyPress } Op;
  int32_t X = 0, Y = 0;  // or the key
  TMouseButton Button = TMouseButton::mbLeft;
  uint8_t Shift = 0;
};
void Feed(TGuiBase& Gui, const std::vector<FeedStep>& Steps);
