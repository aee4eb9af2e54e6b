// The label: alignment, justification, wrapping and the typing effect.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/GuiLabel.h"

namespace {

class LabelTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Lbl = TGuiControl::Create<TGuiLabel>(Root());
    Lbl->Bounds = TRect{10, 20, 110, 40};
  }
  // The top-left corner of every glyph drawn, in order.
  std::vector<TVec2> Draw() {
    Canvas.Clear();
    Gui->Draw();
    std::vector<TVec2> P;
    for (const TDrawCall& C : Glyphs()) P.push_back(C.Quad.P[0]);
    return P;
  }
  TGuiLabel* Lbl = nullptr;
};

TEST(LabelWords, SeparatorsAreBackspaceReturnAndBlank) {
  TGuiLabel L;
  L.SetText("  a \r\r b ");
  EXPECT_EQ(L.Words(), (std::vector<std::string>{"a", "b"}));
  L.SetText("x\ty\nz\bw");
  EXPECT_EQ(L.Words(), (std::vector<std::string>{"x\ty\nz", "w"}));
  L.SetText("");
  EXPECT_TRUE(L.Words().empty());
}

TEST_F(LabelTest, SingleLineAlignment) {
  Lbl->SetText("AB");
  struct Case {
    uint8_t Alignment;
    float X;
  };
  // Text 16 x 16 in 100 x 20: Y = 20 + (20 - 16) div 2 = 22.
  for (const Case& C : {Case{0, 14}, Case{1, 90}, Case{2, 52}}) {
    Lbl->Alignment = C.Alignment;
    const auto P = Draw();
    ASSERT_EQ(P.size(), 2u);
    EXPECT_EQ(P[0].X, C.X);
    EXPECT_EQ(P[0].Y, 22);
  }
  Lbl->TextAdjust = -3;
  EXPECT_EQ(Draw()[0].Y, 19);
  Lbl->Alignment = 4;
  Lbl->Bkgrnd.Visible = 1;
  Lbl->Border.Visible = 1;
  EXPECT_TRUE(Draw().empty());
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad).size(), 1u);
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkOutlineQuad).size(), 1u);
}

TEST_F(LabelTest, JustifiedGapIsAReal) {
  Lbl->Bounds.Right = 111;  // W = 101: gap ((101 - 8) - 24) / 2 = 34.5
  Lbl->Alignment = 3;
  Lbl->SetText("A B C");
  const auto P = Draw();
  ASSERT_EQ(P.size(), 3u);
  EXPECT_EQ(P[0].X, 14);
  EXPECT_EQ(P[1].X, 56);  // 56.5 to the even neighbour
  EXPECT_EQ(P[2].X, 99);
  const auto G = Glyphs();
  EXPECT_EQ(G[0].Effect, 0x504);  // the label's own draw effect
  Lbl->DrawFx = 1;
  Draw();
  EXPECT_EQ(Glyphs()[0].Effect, 1);  // passed on unchanged
}

TEST_F(LabelTest, WrapFitsOnlyStrictlyBelowTheWidth) {
  Lbl->WordWrap = true;
  Lbl->SetText("AAAA BBBB");  // 32 + blank 8, then the last word without the blank: 72
  Lbl->Bounds.Right = Lbl->Bounds.Left + 72;
  auto P = Draw();
  ASSERT_EQ(P.size(), 8u);
  EXPECT_EQ(P[4].Y, 36);  // BBBB on the second line, 20 + 16
  EXPECT_EQ(P[4].X, 14);
  Lbl->Bounds.Right = Lbl->Bounds.Left + 73;
  P = Draw();
  ASSERT_EQ(P.size(), 9u);  // both words and the blank on one line
  EXPECT_EQ(P[8].Y, 20);
}

TEST_F(LabelTest, WrappedAlignmentsAndLineBreaks) {
  Lbl->WordWrap = true;
  Lbl->Bounds.Bottom = 100;
  Lbl->SetText("AA BB\nCC DD");  // the second word holds a line feed: it ends the first line
  auto P = Draw();
  ASSERT_EQ(P.size(), 9u);  // A A, blank, B B, C C (a line feed has no glyph) / D D
  EXPECT_EQ(P[6].Y, 20);
  EXPECT_EQ(P[7].Y, 36);
  EXPECT_EQ(P[7].X, 14);
  Lbl->Alignment = 1;
  P = Draw();
  EXPECT_EQ(P[7].X, 110 - 4 - 16);
  Lbl->Alignment = 2;
  Lbl->SetText("ABC");  // centred on a real X: 10 + (100 - 24) / 2 = 48
  P = Draw();
  EXPECT_EQ(P[0].X, 48);
  Lbl->Alignment = 7;
  EXPECT_TRUE(Draw().empty());
}

TEST_F(LabelTest, JustifiedWrapEndsLeftAligned) {
  Lbl->WordWrap = true;
  Lbl->Alignment = 3;
  Lbl->Bounds.Bottom = 100;
  Lbl->Bounds.Right = Lbl->Bounds.Left + 60;
  Lbl->SetText("A B C D E F");  // each word plus blank 16: three per line (48 < 60, 64 does not fit)
  const auto P = Draw();
  ASSERT_EQ(P.size(), 3u + 5u);  // a justified line draws words only; the last line keeps its blanks
  EXPECT_EQ(P[0].X, 14);
  EXPECT_EQ(P[1].X, 14 + 8 + 14);  // gap ((60 - 8) - 24) / 2 = 14
  EXPECT_EQ(P[2].X, 14 + 2 * (8 + 14));
  EXPECT_EQ(P[3].Y, 36);
  EXPECT_EQ(P[5].X, 14 + 16);  // the last line is plain: "D E F" from the left
}

TEST_F(LabelTest, LineStepIsTheUnscaledCellPlusSpacing) {
  Lbl->WordWrap = true;
  Lbl->Bounds.Bottom = 200;
  Lbl->Font.Scale = 2.0;
  Lbl->LineSpacing = 3.0;
  Lbl->Bounds.Right = Lbl->Bounds.Left + 40;
  Lbl->SetText("A B");
  const auto P = Draw();
  ASSERT_EQ(P.size(), 2u);
  EXPECT_EQ(P[1].Y, 20 + 16 + 3);
}

TEST_F(LabelTest, LinesStopBelowTheBottom) {
  Lbl->WordWrap = true;
  Lbl->Bounds.Right = Lbl->Bounds.Left + 20;
  Lbl->SetText("A B C D");  // one word per line; 20 high: lines at 20 and 36 only
  const auto P = Draw();
  ASSERT_EQ(P.size(), 2u);
  EXPECT_EQ(P[1].Y, 36);
  Lbl->SetText("WIDEWORD A");
  EXPECT_TRUE(Draw().empty());  // a first word too wide ends the text at once
}

TEST_F(LabelTest, ProgressiveReveal) {
  Lbl->Progressive = true;
  Lbl->ShowDelay = 3;
  Lbl->Alignment = 3;
  Lbl->SetText("AB CD");
  std::vector<size_t> Shown;
  for (int I = 1; I <= 6; ++I) {
    Gui->Update();
    Shown.push_back(Draw().size());
  }
  EXPECT_EQ(Shown, (std::vector<size_t>{0, 0, 1, 1, 1, 2}));
  Lbl->Alignment = 0;
  EXPECT_EQ(Draw().size(), 5u);  // single-line alignments show the whole text at once
  Lbl->ShowDelay = 1;
  for (int I = 0; I < 100; ++I) Gui->Update();
  EXPECT_EQ(Lbl->RevealCount(), 6);  // stops one beyond the text
  Lbl->SetText("X");
  EXPECT_EQ(Lbl->RevealCount(), 0);
  EXPECT_TRUE(Lbl->Words().empty());
  Lbl->Hide();
  Gui->Update();  // hidden labels keep typing
  EXPECT_EQ(Lbl->RevealCount(), 1);
}

TEST_F(LabelTest, FontWithoutGlyphImageDrawsNoWrappedText) {
  AddBrokenFont();
  Lbl->Font.FontIndex = 1;
  Lbl->WordWrap = true;
  Lbl->SetText("A B");
  Lbl->Border.Visible = 1;
  EXPECT_TRUE(Draw().empty());
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkOutlineQuad).size(), 1u);
}

TEST_F(LabelTest, PropertiesFromText) {
  Lbl->SetPropertyByName("LineSpacing", TGuiValue("2.5"));
  EXPECT_EQ(Lbl->LineSpacing, 2.5);
  EXPECT_EQ(Lbl->GetProperty(GuiIdOwn + 4), TGuiValue(2.5));
  EXPECT_THROW(Lbl->SetPropertyByName("LineSpacing", TGuiValue("nan")), EGuiConvertError);
  EXPECT_THROW(Lbl->SetPropertyByName("LineSpacing", TGuiValue("2,5")), EGuiConvertError);
  Lbl->SetPropertyByName("Alignment", TGuiValue("259"));
  EXPECT_EQ(Lbl->Alignment, 3);
  Lbl->SetPropertyByName("text", TGuiValue("one two"));
  EXPECT_EQ(Lbl->Words().size(), 2u);
  EXPECT_EQ(Lbl->DrawFx, 0x504u);
  EXPECT_FALSE(Lbl->Bkgrnd.IsVisible());
}

}  // namespace
