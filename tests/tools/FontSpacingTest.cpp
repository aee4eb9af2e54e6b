// Word gaps of the built fonts: a line drawn from a start half-way between two pixels (as text
// centred on an odd width starts) shows the same gaps as from a whole pixel, and a line of one
// repeated word shows one gap width only. Every glyph of every built font advances by an even
// number of pixels, which is what keeps the rounding of each glyph's place the same along a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "platform/DeviceFixture.h"

namespace {

class FontSpacing : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    Fonts = std::make_unique<TGfxFonts>(Device.get());
    Fonts->Canvas = Canvas.get();
    Db.SetFileName(std::string(VEG_GAME_DIR) + "/Data/data.kxq");
    Db.SetOpenMode(TOpenModes::opReadOnly);
    ASSERT_TRUE(Fonts->LoadFromAssetDb(Db));
  }
  void TearDown() override {
    Fonts.reset();
    DeviceTest::TearDown();
  }

  // The blank columns between each two words of Text drawn white on black at (X, 100): for each
  // blank between words, the run of columns without ink (no pixel brighter than half) around
  // the middle of the blank's advance.
  std::vector<int32_t> WordGaps(TGfxFont& Font, const std::string& Text, double X) {
    const TFrame F = Frame([&](TGfxCanvas&) { Font.TextOut(Text, X, 100, kWhite); });
    EXPECT_GT(F.Width, 0);
    const int32_t Bottom = std::min<int32_t>(F.Height, 100 + static_cast<int32_t>(Font.TextHeight(Text)));
    auto Ink = [&](int32_t Column) {
      if (Column < 0 || Column >= F.Width) return false;
      for (int32_t Y = 100; Y < Bottom; ++Y)
        if ((F.At(Column, Y) & 0xFF) > 127) return true;
      return false;
    };
    std::vector<int32_t> Gaps;
    for (size_t At = Text.find(' '); At != std::string::npos; At = Text.find(' ', At + 1)) {
      const auto Middle = static_cast<int32_t>(X + Font.TextWidth(Text.substr(0, At)) + Font.TextWidth(" ") / 2);
      if (Ink(Middle)) {
        Gaps.push_back(0);
        continue;
      }
      int32_t Left = Middle, Right = Middle;
      while (Left > 0 && !Ink(Left - 1)) --Left;
      while (Right + 1 < F.Width && !Ink(Right + 1)) ++Right;
      Gaps.push_back(Right - Left + 1);
    }
    return Gaps;
  }

  std::unique_ptr<TGfxFonts> Fonts;
  TAssetDb Db;
};

TEST_F(FontSpacing, GapsDoNotDependOnWhereTheLineStarts) {
  struct TCase {
    const char* Font;
    const char* Text;
  };
  const TCase Cases[] = {
      {"font_buttons", "One summer night a glowing rock fell from the sky"},  // the first story line
      {"font_buttons", "Leave this game and go back to the menu?"},
      {"PauseText", "Level Score Lives Mutants"},
      {"menufont3", "no no no no no"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Font) + ": " + C.Text);
    TGfxFont* Font = Fonts->FindFont(C.Font);
    ASSERT_NE(Font, nullptr);
    const std::vector<int32_t> Whole = WordGaps(*Font, C.Text, 100), Half = WordGaps(*Font, C.Text, 100.5);
    ASSERT_FALSE(Whole.empty());
    for (int32_t G : Whole) EXPECT_GE(G, 3) << "two words run together";
    EXPECT_EQ(Whole, Half);
  }
}

TEST_F(FontSpacing, OneRepeatedWordShowsOneGapWidth) {
  TGfxFont* Font = Fonts->FindFont("font_buttons");
  ASSERT_NE(Font, nullptr);
  for (double X : {100.0, 100.5, 101.5}) {
    SCOPED_TRACE(X);
    const std::vector<int32_t> Gaps = WordGaps(*Font, "am am am am am am am am am", X);
    ASSERT_EQ(Gaps.size(), 8u);
    for (int32_t G : Gaps) EXPECT_EQ(G, Gaps.front());
  }
}

TEST_F(FontSpacing, EveryBuiltGlyphAdvancesByAnEvenNumberOfPixels) {
  for (const char* Archive : {"data.kxq", "gdata.kxq"}) {
    TAssetDb Other;
    Other.SetFileName(std::string(VEG_GAME_DIR) + "/Data/" + Archive);
    Other.SetOpenMode(TOpenModes::opReadOnly);
    TGfxFonts List(Device.get());
    List.Canvas = Canvas.get();
    ASSERT_TRUE(List.LoadFromAssetDb(Other)) << Archive;
    for (int32_t I = 0; I < List.Count(); ++I) {
      const TGfxFont* F = List.Items(I);
      SCOPED_TRACE(F->Name);
      for (size_t G = 0; G < F->GlyphSizes().size(); ++G)
        EXPECT_EQ((F->GlyphSizes()[G].Width + F->GlyphSpacing()) % 2, 0) << "character " << G + F->FirstChar();
    }
  }
}

}  // namespace
