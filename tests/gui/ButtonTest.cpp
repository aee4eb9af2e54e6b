// The push button: drawing at exact quads and its pressed state.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/GuiButton.h"

namespace {

class ButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Btn = TGuiControl::Create<TGuiButton>(Root());
    Btn->Bounds = TRect{10, 20, 100, 44};
    Btn->Caption = "OK";
  }
  void Draw() {
    Canvas.Clear();
    Gui->Draw();
  }
  TGuiButton* Btn = nullptr;
};

struct PatternCase {
  bool Hover, Pressed;
  int32_t Pattern;
  float CaptionX, CaptionY;
};

TEST_F(ButtonTest, PatternAndCaptionByState) {
  Btn->ImageIndex = 0;
  Btn->NormalGlyph = 3;
  Btn->DisabledGlyph = 4;
  Btn->ClickedGlyph = 5;
  // Caption 16 x 16 centred: X = (10 + 100 - 16) div 2 = 47, Y = (20 + 44 - 16) div 2 = 24.
  const PatternCase Cases[] = {
      {false, false, 3, 47, 24}, {true, false, 4, 47, 24}, {false, true, 5, 48, 25}, {true, true, 5, 48, 25}};
  for (const PatternCase& C : Cases) {
    Btn->Hover = C.Hover;
    Btn->Pressed = C.Pressed;
    Draw();
    const auto G = Glyphs();
    ASSERT_EQ(G.size(), 3u);  // the glyph image, then one quad per caption character
    EXPECT_EQ(G[0].Image, GlyphImage);
    EXPECT_EQ(G[0].Ref.Pattern, C.Pattern);
    EXPECT_EQ(G[0].Ref.W, 0);  // the whole pattern
    EXPECT_EQ(G[0].Quad.P[0].X, 10);
    EXPECT_EQ(G[0].Quad.P[0].Y, 20);
    EXPECT_EQ(G[0].Quad.P[2].X, 100);  // stretched over the whole button
    EXPECT_EQ(G[0].Quad.P[2].Y, 44);
    EXPECT_EQ(G[0].Colors.C[0], 0xFFFFFFFFu);
    EXPECT_EQ(G[1].Quad.P[0].X, C.CaptionX);
    EXPECT_EQ(G[1].Quad.P[0].Y, C.CaptionY);
    EXPECT_EQ(G[2].Quad.P[0].X, C.CaptionX + kGlyphW);
    EXPECT_EQ(G[1].Colors.C[0], 0xFFC65D21u);
  }
}

TEST_F(ButtonTest, CaptionSizeRoundsUpAndMayStartLeftOfTheButton) {
  Btn->Font.Scale = 1.3;  // "OK" measures 20.8 x 20.8, taken as 21 x 21
  Draw();
  auto G = Glyphs();
  ASSERT_EQ(G.size(), 2u);
  EXPECT_EQ(G[0].Quad.P[0].X, (10 + 100 - 21) / 2);
  EXPECT_EQ(G[0].Quad.P[0].Y, (20 + 44 - 21) / 2);
  Btn->Font.Scale = 1.0;
  Btn->Caption = std::string(20, 'W');  // 160 wide on a 90 wide button
  Draw();
  G = Glyphs();
  ASSERT_EQ(G.size(), 20u);
  EXPECT_EQ(G[0].Quad.P[0].X, -25);
  EXPECT_LT(G[0].Quad.P[0].X, Btn->Bounds.Left);
  EXPECT_EQ(G[0].Clip.Left, 10);  // cut only by the clip
}

TEST_F(ButtonTest, DrawEffectAndGlyphRange) {
  struct Case {
    uint32_t DrawFx;
    int32_t ImageIndex;
    int32_t Effect;
    size_t Quads;
  };
  const Case Cases[] = {{1, 0, 0x504, 3}, {7, 0, 7, 3}, {1, -1, 0x504, 2}, {1, 1, 0x504, 2}, {1, -5, 0x504, 2}};
  for (const Case& C : Cases) {
    Btn->DrawFx = C.DrawFx;
    Btn->ImageIndex = C.ImageIndex;
    Draw();
    const auto G = Glyphs();
    ASSERT_EQ(G.size(), C.Quads);
    for (const TDrawCall& Q : G) EXPECT_EQ(Q.Effect, C.Effect);
  }
  Btn->Caption = "";
  Btn->ImageIndex = 0;
  Draw();
  EXPECT_EQ(Glyphs().size(), 1u);  // an empty caption still shows the glyph
}

TEST_F(ButtonTest, FontThatDoesNotResolveDrawsNothing) {
  Btn->ImageIndex = 0;
  Btn->Font.FontIndex = 3;
  Draw();
  EXPECT_TRUE(Canvas.Calls.empty());
  Btn->Font.FontIndex = 0;
  Btn->SetEnabled(false);
  Btn->DisabledFont.FontIndex = -1;
  Draw();
  EXPECT_TRUE(Canvas.Calls.empty());
  Gui->SetFonts(nullptr);
  Btn->SetEnabled(true);
  Draw();
  EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(ButtonTest, ClickAndPressedState) {
  int Clicks = 0;
  Btn->OnClick = [&](TGuiControl*) { ++Clicks; };
  Feed(*Gui, {{FeedStep::Move, 20, 30}, {FeedStep::Press, 20, 30}});
  EXPECT_TRUE(Btn->Pressed);
  Feed(*Gui, {{FeedStep::Move, 300, 300}});
  EXPECT_TRUE(Btn->Pressed);  // held while dragged off
  Feed(*Gui, {{FeedStep::Release, 300, 300}});
  EXPECT_FALSE(Btn->Pressed);
  EXPECT_EQ(Clicks, 0);
  Feed(*Gui, {{FeedStep::Move, 20, 30}, {FeedStep::Press, 20, 30}, {FeedStep::Release, 20, 30}});
  EXPECT_EQ(Clicks, 1);
  Feed(*Gui, {{FeedStep::Press, 20, 30, TMouseButton::mbRight}});
  EXPECT_FALSE(Btn->Pressed);
  Feed(*Gui, {{FeedStep::ReleaseNoClick, 20, 30, TMouseButton::mbRight}});
}

TEST_F(ButtonTest, DisabledShowsHoverButNeverPresses) {
  Btn->ImageIndex = 0;
  Btn->DisabledGlyph = 1;
  Btn->SetEnabled(false);
  int Clicks = 0;
  Btn->OnClick = [&](TGuiControl*) { ++Clicks; };
  Feed(*Gui, {{FeedStep::Move, 20, 30}, {FeedStep::Press, 20, 30}});
  EXPECT_FALSE(Btn->Pressed);
  Draw();
  const auto G = Glyphs();
  ASSERT_EQ(G.size(), 3u);
  EXPECT_EQ(G[0].Ref.Pattern, 1);
  EXPECT_EQ(G[1].Colors.C[0], 0xFF5F6B70u);
  Feed(*Gui, {{FeedStep::Release, 20, 30}});
  EXPECT_EQ(Clicks, 0);
}

// "+" at the top of its range disables itself in its click, before the release arrives (and a
// disabled control gets no release): it must not stay drawn as held down.
TEST_F(ButtonTest, DisabledByItsOwnClickDrawsUnpressed) {
  Btn->ImageIndex = 0;
  Btn->NormalGlyph = 3;
  Btn->DisabledGlyph = 4;
  Btn->ClickedGlyph = 5;
  Btn->OnClick = [this](TGuiControl*) { Btn->SetEnabled(false); };
  Feed(*Gui, {{FeedStep::Move, 20, 30}, {FeedStep::Press, 20, 30}});
  ASSERT_TRUE(Btn->Pressed);
  Feed(*Gui, {{FeedStep::Release, 20, 30}, {FeedStep::Move, 300, 300}});
  EXPECT_FALSE(Btn->Enabled());
  EXPECT_FALSE(Btn->Pressed);
  Draw();
  auto G = Glyphs();
  ASSERT_EQ(G.size(), 3u);
  EXPECT_EQ(G[0].Ref.Pattern, 3);
  EXPECT_EQ(G[1].Quad.P[0].X, 47);  // the caption in its resting place
  EXPECT_EQ(G[1].Quad.P[0].Y, 24);
  EXPECT_EQ(G[1].Colors.C[0], 0xFF5F6B70u);
  // A later release changes nothing, and enabled again it is still up.
  Feed(*Gui, {{FeedStep::Press, 300, 300}, {FeedStep::Release, 300, 300}});
  Btn->SetEnabled(true);
  Draw();
  G = Glyphs();
  ASSERT_EQ(G.size(), 3u);
  EXPECT_EQ(G[0].Ref.Pattern, 3);
  EXPECT_EQ(G[1].Quad.P[0].X, 47);
}

TEST_F(ButtonTest, PropertiesByName) {
  Btn->SetPropertyByName("GlyphPosition", TGuiValue("258"));
  EXPECT_EQ(Btn->GlyphPosition, 2);
  Btn->SetPropertyByName("DISABLEDGLYPH", TGuiValue("7"));
  EXPECT_EQ(Btn->DisabledGlyph, 7);
  EXPECT_EQ(Btn->GetFillByName("OutFill"), &Btn->OutFill);
  EXPECT_EQ(Btn->GetFillByName("Selected"), nullptr);
  EXPECT_EQ(Btn->Properties().size(), 9u + 4u + 10u);
  EXPECT_EQ(Btn->Properties()[9].Name, "Bkgrnd");
  EXPECT_EQ(Btn->GetProperty(Btn->Properties().back().Id), TGuiValue(int32_t{2}));
}

}  // namespace
