// The gauge: bar width from the value and bounds, text position by alignment, colours.
#include <gtest/gtest.h>

#include <climits>

#include "GuiFixture.h"
#include "QuadExpect.h"
#include "gui/GuiGauge.h"

namespace {

// Paints a single 120 x 20 gauge into the recording canvas and checks the result by kind of draw
// call. Fill quads are the background and then the bar, plain lines are the bar's two edges, lines
// from points are the bevel, and the outline is the frame. The table tests reuse one gauge for all
// their rows, so each row sets every field it depends on before calling Draw. Property tests go
// through the text interface instead and check what is stored, not what is painted.
class GaugeTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    G = TGuiControl::Create<TGuiGauge>(Root());
    G->Bounds = TRect{10, 20, 130, 40};
  }
  void Draw() {
    Canvas.Clear();
    Gui->Draw();
  }
  TGuiGauge* G = nullptr;
};

TEST_F(GaugeTest, DefaultsDrawBackgroundBevelBarTextAndFrame) {
  Draw();
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 2u);
  EXPECT_EQ(Fills[0].Quad.P[0].X, 10);  // background over the whole gauge
  EXPECT_EQ(Fills[0].Quad.P[2].X, 130);
  EXPECT_EQ(Fills[0].Colors.C[0], 0xFFFFEAD5u);
  // The full bar is 118 wide, the gauge's 120 less one pixel at each side, so 50 of 100 gives 59
  // and the bar spans 11 to 70.
  ExpectQuad(Fills[1], 11, 20, 70, 40);  // the bar: 59 pixels from one inside the left edge
  EXPECT_EQ(Fills[1].Colors.C[2], 0xFFFFAE5Eu);
  // The bevel one pixel in, colours reversed: its top edge starts in the last corner colour.
  const auto Bevel = Canvas.OfKind(TDrawKind::dkLineFromPoints);
  // Four separate lines, not one outline call, because the bevel's corner colours differ.
  ASSERT_EQ(Bevel.size(), 4u);
  EXPECT_EQ(Bevel[0].Quad.P[0].X, 11);
  EXPECT_EQ(Bevel[0].Quad.P[0].Y, 21);
  EXPECT_EQ(Bevel[0].Colors.C[0], 0xFFFFFFFFu);
  const auto Lines = Canvas.OfKind(TDrawKind::dkLine);
  ASSERT_EQ(Lines.size(), 2u);
  // The right edge line sits in the bar's last column, 70 - 1, and the other one in its first.
  EXPECT_EQ(Lines[0].Quad.P[0].X, 69);
  EXPECT_EQ(Lines[0].Colors.C[0], 0xFFFFAE5Eu);
  EXPECT_EQ(Lines[1].Quad.P[0].X, 11);
  EXPECT_EQ(Lines[1].Colors.C[0], 0xFFFFEEDDu);
  const auto Text = Glyphs();
  ASSERT_EQ(Text.size(), 9u);  // "Gauge: 50"
  EXPECT_EQ(Text[0].Quad.P[0].X, 15);
  EXPECT_EQ(Text[0].Quad.P[0].Y, 22);
  EXPECT_EQ(Text[0].Colors.C[0], 0xFFC56A31u);
  EXPECT_EQ(Text[0].Effect, 0x504);
  // The frame has to come last so that neither the bar nor the text paints over it.
  ASSERT_EQ(Canvas.Calls.back().Kind, TDrawKind::dkOutlineQuad);
  EXPECT_EQ(Canvas.Calls.back().Colors.C[0], 0xFFB99D7Fu);
}

TEST_F(GaugeTest, BarWidthCases) {
  struct Case {
    int32_t Theta, Min, Max;
    int64_t Bar;  // 0: no bar drawn
  };
  // The width is 118 * (Theta - Min) / (Max - Min), fractions dropped: 1 of 100 gives 1.18, so 1.
  // An empty range draws no bar, and a reversed one works because both signs cancel: -50 / -100 is
  // one half. 200 of 100 would give 236 but stops at 120. The INT_MIN and INT_MAX rows have
  // differences that do not fit in 32 bits.
  const Case Cases[] = {
      {50, 0, 100, 59},  {0, 0, 100, 0},   {-5, 0, 100, 0},  {100, 0, 100, 118}, {1, 0, 100, 1},
      {5, 5, 5, 0},      {125, 0, 250, 59}, {-50, -100, 0, 59}, {50, 100, 0, 59},
      // Beyond the maximum the bar runs past the edge, where the clip cuts it.
      {200, 0, 100, 120}, {INT_MAX, INT_MIN, INT_MIN + 1, 120}, {INT_MIN, INT_MAX, INT_MIN, 118},
  };
  for (const Case& C : Cases) {
    G->Theta = C.Theta;
    G->MinValue = C.Min;
    G->MaxValue = C.Max;
    G->ShowText = false;
    Draw();
    const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
    if (C.Bar == 0) {
      // The one fill left is the background; the bar's edge lines disappear together with the bar.
      EXPECT_EQ(Fills.size(), 1u) << C.Theta;
      EXPECT_TRUE(Canvas.OfKind(TDrawKind::dkLine).empty());
      continue;
    }
    ASSERT_EQ(Fills.size(), 2u) << C.Theta;
    EXPECT_EQ(Fills[1].Quad.P[2].X - Fills[1].Quad.P[0].X, C.Bar) << C.Theta << " " << C.Min << " " << C.Max;
    EXPECT_EQ(Fills[1].Clip.Right, 130);
  }
}

TEST_F(GaugeTest, TextByAlignmentCaptionAndState) {
  struct Case {
    uint8_t Alignment;
    const char* Caption;
    bool Enabled;
    size_t Glyphs;
    // The text keeps 5 pixels from the side it is aligned to. For the 72-wide text, left is 10 + 5
    // = 15, right is 130 - 5 - 72 = 53 and centred is 10 + (120 - 72) / 2 = 34. Alignment 3 falls
    // back to left.
    float X;
    TColorWord Colour;
  };
  // "Gauge: 50" is 72 wide, "50" 16.
  const Case Cases[] = {
      {0, "Gauge", true, 9, 15, 0xFFC56A31},  {1, "Gauge", true, 9, 53, 0xFFC56A31},
      {2, "Gauge", true, 9, 34, 0xFFC56A31},  {3, "Gauge", true, 9, 15, 0xFFC56A31},
      {0, "", true, 2, 15, 0xFFC56A31},       {1, "", true, 2, 109, 0xFFC56A31},
      {0, "Gauge", false, 9, 15, 0xFF5F6B70},
  };
  for (const Case& C : Cases) {
    G->Alignment = C.Alignment;
    G->Caption = C.Caption;
    G->SetEnabled(C.Enabled);
    Draw();
    const auto Text = Glyphs();
    ASSERT_EQ(Text.size(), C.Glyphs) << int(C.Alignment);
    EXPECT_EQ(Text[0].Quad.P[0].X, C.X) << int(C.Alignment) << C.Caption;
    EXPECT_EQ(Text[0].Colors.C[0], C.Colour);
  }
  G->ShowText = false;
  Draw();
  EXPECT_TRUE(Glyphs().empty());
  G->ShowText = true;
  G->Font.FontIndex = 5;  // does not resolve: no text, the rest as usual
  // The last table row left the gauge disabled; enabling it leaves the font index as the only
  // reason for the absent text.
  G->SetEnabled(true);
  Draw();
  EXPECT_TRUE(Glyphs().empty());
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad).size(), 2u);
}

TEST_F(GaugeTest, PropertiesKeepValuesUnclamped) {
  G->SetPropertyByName("Theta", TGuiValue("500"));
  // Only the low byte is kept: 258 - 256 = 2.
  G->SetPropertyByName("Alignment", TGuiValue("258"));
  G->SetPropertyByName("ShowText", TGuiValue("false"));
  EXPECT_EQ(G->Theta, 500);
  EXPECT_EQ(G->Alignment, 2);
  EXPECT_FALSE(G->ShowText);
  // Too large for 32 bits, so the conversion throws before anything is stored and the maximum
  // stays 100.
  EXPECT_THROW(G->SetPropertyByName("MaxValue", TGuiValue("99999999999")), EGuiConvertError);
  EXPECT_EQ(G->MaxValue, 100);
  EXPECT_EQ(G->GetProperty(G->Properties()[G->IndexOfProperty("Caption")].Id), TGuiValue("Gauge"));
  EXPECT_EQ(G->Properties().size(), 9u + 5u + 6u);
  EXPECT_NE(G->GetFillByName("Selected"), nullptr);
}

}  // namespace
