// The check box: box, mark and caption at their pixels; toggling by a left click on the control.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "GuiFixture.h"
#include "QuadExpect.h"
#include "gui/GuiCheckBox.h"

namespace {

// Drives a check box by mouse input or by setting its state directly, then compares what it
// painted on the recording canvas with exact pixels and colours. SetUp places a 100 x 15 control
// with a two-character caption and counts OnChange calls in Changes. Draw empties the canvas
// before painting, so the calls read after it belong to a single frame. The click test paints
// nothing and reads the control's state and the counter instead.
class CheckBoxTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    B = TGuiControl::Create<TGuiCheckBox>(Root());
    B->Bounds = TRect{10, 20, 110, 35};
    B->Caption = "Ok";
    B->OnChange = [this](TGuiControl*) { ++Changes; };
  }
  void Draw() {
    Canvas.Clear();
    Gui->Draw();
  }
  TGuiCheckBox* B = nullptr;
  int Changes = 0;
};

TEST_F(CheckBoxTest, BoxMarkAndCaption) {
  B->HorizSpace = 3;
  B->TextAdjust = -1;
  Draw();
  // 15 high: the box is 13 x 13 at one pixel in from the left and the top.
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 1u);
  ExpectQuad(Fills[0], 11, 21, 24, 34);
  EXPECT_EQ(Fills[0].Colors.C[0], 0xFFFFFFFFu);
  const auto Frames = Canvas.OfKind(TDrawKind::dkOutlineQuad);
  ASSERT_EQ(Frames.size(), 1u);
  EXPECT_EQ(Frames[0].Quad.P[0].X, 11);
  EXPECT_EQ(Frames[0].Quad.P[2].Y, 34);
  // The mark: 21 pixels in the 7 x 7 area from (14, 24).
  const std::set<std::pair<int, int>> Mark = {
      {1, 5}, {1, 4}, {1, 3}, {0, 4}, {0, 3}, {0, 2}, {2, 6}, {2, 5}, {2, 4}, {3, 5}, {3, 4},
      {3, 3}, {4, 4}, {4, 3}, {4, 2}, {5, 3}, {5, 2}, {5, 1}, {6, 2}, {6, 1}, {6, 0}};
  const auto Points = Canvas.OfKind(TDrawKind::dkPoint);
  ASSERT_EQ(Points.size(), 21u);
  std::set<std::pair<int, int>> Drawn;
  for (const TDrawCall& P : Points) {
    // Subtracting the area's corner turns canvas positions into offsets within the mark. A set
    // would hide a pixel drawn twice, but 21 calls and 21 distinct offsets together show that each
    // pixel is drawn once.
    Drawn.insert({static_cast<int>(P.Quad.P[0].X) - 14, static_cast<int>(P.Quad.P[0].Y) - 24});
    EXPECT_EQ(P.Colors.C[0], 0xFFBD4F62u);
  }
  EXPECT_EQ(Drawn, Mark);
  // Caption at L + Off + 15 + HorizSpace; Y = (20 + 35 - 16) / 2 = 19.5, to the even 20, then - 1.
  const auto Text = Glyphs();
  ASSERT_EQ(Text.size(), 2u);
  // 10 + 1 + 15 + 3 = 29.
  EXPECT_EQ(Text[0].Quad.P[0].X, 29);
  EXPECT_EQ(Text[0].Quad.P[0].Y, 19);
  EXPECT_EQ(Text[0].Effect, 0x504);
}

TEST_F(CheckBoxTest, PressedLookAndGlow) {
  // A new box starts checked, so the mark has to be switched off before its absence can be tested.
  B->SetChecked(false);
  B->Pressed = true;
  Draw();
  EXPECT_TRUE(Canvas.OfKind(TDrawKind::dkPoint).empty());
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 1u);
  EXPECT_EQ(Fills[0].Colors.C[0], 0xFFE6EBECu);  // reversed while pressed
  // Two outlines one and two pixels inside the box, in the glow colours, blended.
  const auto Glow = Canvas.OfKind(TDrawKind::dkLineFromPoints);
  // Each outline is four lines, so calls 0 to 3 are the outer one, starting at 11 + 1 = 12, and
  // call 4 opens the inner one at 13.
  ASSERT_EQ(Glow.size(), 8u);
  EXPECT_EQ(Glow[0].Quad.P[0].X, 12);
  EXPECT_EQ(Glow[0].Quad.P[0].Y, 22);
  EXPECT_EQ(Glow[4].Quad.P[0].X, 13);
  EXPECT_EQ(Glow[0].Colors.C[0], 0x80FFCFDEu);
  for (const TDrawCall& G : Glow) EXPECT_EQ(G.Effect, 0x504);
  // Left at its default, DrawFx gave 0x504 above; 9 reaches the canvas unchanged.
  B->DrawFx = 9;
  Draw();
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkLineFromPoints)[0].Effect, 9);
  // The box is still pressed here, so it is the Selected fill's visibility that removes the glow.
  B->Selected.Visible = 0;
  Draw();
  EXPECT_TRUE(Canvas.OfKind(TDrawKind::dkLineFromPoints).empty());
}

TEST_F(CheckBoxTest, SmallBoxSticksOutAndDisabledCaption) {
  // The box stays 13 pixels and is centred in the height: (9 - 13) / 2 = -2, which puts its corner
  // at 10 - 2 = 8 and 20 - 2 = 18.
  B->Bounds = TRect{10, 20, 110, 29};  // 9 high: Off = -2
  B->SetEnabled(false);
  Draw();
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 1u);
  EXPECT_EQ(Fills[0].Quad.P[0].X, 8);
  EXPECT_EQ(Fills[0].Quad.P[0].Y, 18);
  // The clip still starts at the control's own top, so the two rows above it are cut.
  EXPECT_EQ(Fills[0].Clip.Top, 20);
  const auto Text = Glyphs();
  ASSERT_EQ(Text.size(), 2u);
  // The caption follows the shifted box: 10 - 2 + 15 = 23.
  EXPECT_EQ(Text[0].Quad.P[0].X, 23);
  EXPECT_EQ(Text[0].Colors.C[0], TGuiFont().Color1);  // the disabled style keeps its defaults
}

TEST_F(CheckBoxTest, LeftClickToggles) {
  struct Step {
    std::vector<FeedStep> Input;
    bool Pressed, Checked;
    int Changes;
  };
  // The rows act on one control and build on each other, so their order matters and Changes is a
  // running total. A left press alone changes nothing but Pressed; the toggle comes with a release
  // on the control.
  const Step Steps[] = {
      {{{FeedStep::Move, 50, 25}, {FeedStep::Press, 50, 25}}, true, true, 0},
      {{{FeedStep::Move, 300, 300}, {FeedStep::Release, 300, 300}}, false, true, 0},  // released outside
      {{{FeedStep::Move, 90, 30}, {FeedStep::Press, 90, 30}, {FeedStep::Release, 90, 30}}, false, false, 1},
      {{{FeedStep::Press, 90, 30, TMouseButton::mbRight}}, false, false, 1},
      {{{FeedStep::ReleaseNoClick, 90, 30, TMouseButton::mbRight}}, false, false, 1},
      {{{FeedStep::Press, 12, 22}, {FeedStep::Release, 12, 22}}, false, true, 2},
  };
  for (size_t I = 0; I < std::size(Steps); ++I) {
    Feed(*Gui, Steps[I].Input);
    EXPECT_EQ(B->Pressed, Steps[I].Pressed) << I;
    EXPECT_EQ(B->Checked(), Steps[I].Checked) << I;
    EXPECT_EQ(Changes, Steps[I].Changes) << I;
  }
  // The last row left the box checked, so this sets the value it already has.
  B->SetChecked(true);
  EXPECT_EQ(Changes, 2);  // no change, no event
  // Setting the property by name raises the change event just as a click does.
  B->SetPropertyByName("Checked", TGuiValue("False"));
  EXPECT_FALSE(B->Checked());
  EXPECT_EQ(Changes, 3);
  B->SetPropertyByName("CheckColor", TGuiValue("-1"));
  EXPECT_EQ(B->CheckColor, 0xFFFFFFFFu);
  EXPECT_EQ(B->Properties().size(), 9u + 5u + 5u);
}

}  // namespace
