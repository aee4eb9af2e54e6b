// The scroll bar on its own: parts at their quads, arrow and track presses, thumb dragging.
#include <gtest/gtest.h>

#include <cmath>

#include "GuiFixture.h"
#include "QuadExpect.h"
#include "gui/GuiScroll.h"

namespace {

class ScrollTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    S = TGuiControl::Create<TGuiScroll>(Root());
    S->Bounds = TRect{100, 50, 116, 150};  // side 14, travel 100 - 46 = 54
    S->OnChange = [this](TGuiControl*) { ++Changes; };
  }
  void Draw() {
    Canvas.Clear();
    Gui->Draw();
  }
  TGuiScroll* S = nullptr;
  int Changes = 0;
};

TEST_F(ScrollTest, PartsAtTheirQuads) {
  S->Position = 0.5;
  Draw();
  const auto Frames = Canvas.OfKind(TDrawKind::dkOutlineQuad);
  ASSERT_EQ(Frames.size(), 3u);
  ExpectQuad(Frames[0], 100, 50, 116, 150);   // the bar
  ExpectQuad(Frames[1], 100, 65, 116, 135);   // the track
  ExpectQuad(Frames[2], 100, 92, 116, 108);   // around the thumb, top 66 + round(54 x 0.5)
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 6u);  // track, up face, up square, down face, down square, thumb face
  ExpectQuad(Fills[0], 100, 65, 116, 135);
  EXPECT_EQ(Fills[0].Colors.C[0], 0xFFEBBCB3u);
  ExpectQuad(Fills[1], 101, 51, 115, 65);
  ExpectQuad(Fills[2], 106, 58, 110, 62);
  EXPECT_EQ(Fills[2].Colors.C[0], 0xFFC56A31u);
  ExpectQuad(Fills[3], 101, 135, 115, 149);
  ExpectQuad(Fills[4], 106, 138, 110, 142);
  ExpectQuad(Fills[5], 101, 93, 115, 107);
  EXPECT_EQ(Fills[5].Colors.C[0], 0xFFFFFFFFu);
  const auto Tri = Canvas.OfKind(TDrawKind::dkFillTriangle);
  ASSERT_EQ(Tri.size(), 2u);
  EXPECT_EQ(Tri[0].Quad.P[0].X, 103);
  EXPECT_EQ(Tri[0].Quad.P[0].Y, 58);
  EXPECT_EQ(Tri[0].Quad.P[1].X, 108);
  EXPECT_EQ(Tri[0].Quad.P[1].Y, 53);
  EXPECT_EQ(Tri[0].Quad.P[2].X, 113);
  EXPECT_EQ(Tri[1].Quad.P[0].X, 112);
  EXPECT_EQ(Tri[1].Quad.P[1].Y, 146);
  EXPECT_EQ(Tri[1].Quad.P[2].X, 104);
  // Bevels: light top and left, dark bottom and right, four lines per part.
  const auto Bevel = Canvas.OfKind(TDrawKind::dkLineFromPoints);
  ASSERT_EQ(Bevel.size(), 12u);
  EXPECT_EQ(Bevel[0].Quad.P[1].Y, 64);
  EXPECT_EQ(Bevel[2].Quad.P[0].X, 102);
  EXPECT_EQ(Bevel[2].Colors.C[0], 0xFFE6EBECu);
}

TEST_F(ScrollTest, PressedButtonsMoveTheirArrowAndHiddenFaces) {
  S->UpPressed = true;
  S->ThumbDragged = true;
  Draw();
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  EXPECT_EQ(Fills[1].Colors.C[0], 0xFFDEE5E6u);  // pressed face
  ExpectQuad(Fills[2], 107, 59, 111, 63);        // the arrow one pixel right and down
  EXPECT_EQ(Fills[5].Colors.C[0], 0xFFDEE5E6u);  // dragged thumb
  S->ButtonFill.Visible = 0;
  Draw();
  EXPECT_TRUE(Canvas.OfKind(TDrawKind::dkFillTriangle).empty());
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad).size(), 1u);   // the track only
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkOutlineQuad).size(), 3u);  // the thumb's outline stays
  S->BorderColor = 0x00FFFFFF;
  Draw();
  EXPECT_TRUE(Canvas.OfKind(TDrawKind::dkOutlineQuad).empty());
}

TEST_F(ScrollTest, Presses) {
  struct Case {
    double Start;
    int32_t X, Y;
    double End;
    int Changes;
  };
  const Case Cases[] = {
      {0.0, 108, 58, 0.0, 0},    // up arrow at the top
      {0.0, 108, 140, 0.1, 1},   // down arrow
      {1.0, 108, 140, 1.0, 0},   // down arrow at the bottom
      {0.5, 108, 58, 0.4, 1},    // up arrow
      {0.9, 108, 70, 0.65, 1},   // track above the thumb (top 115)
      {0.9, 100, 133, 1.0, 1},   // track below the thumb, at its left edge
      {0.0, 108, 70, 0.0, 0},    // on the thumb: a drag starts, nothing moves
  };
  for (const Case& C : Cases) {
    S->Position = C.Start;
    Changes = 0;
    Feed(*Gui, {{FeedStep::Move, C.X, C.Y}, {FeedStep::Press, C.X, C.Y}});
    EXPECT_DOUBLE_EQ(S->Position, C.End) << C.Start << " " << C.Y;
    EXPECT_EQ(Changes, C.Changes) << C.Start << " " << C.Y;
    EXPECT_DOUBLE_EQ(S->DragPosition, C.End);
    Feed(*Gui, {{FeedStep::Release, C.X, C.Y}});
    EXPECT_FALSE(S->UpPressed || S->DownPressed || S->ThumbDragged);
  }
}

TEST_F(ScrollTest, DraggingTheThumb) {
  S->Position = 0.0;
  Feed(*Gui, {{FeedStep::Move, 108, 70}, {FeedStep::Press, 108, 70}});
  ASSERT_TRUE(S->ThumbDragged);
  struct Move {
    int32_t X, Y;
    double Position;
  };
  const Move Moves[] = {
      {108, 97, 0.5},   // half the travel
      {108, 124, 1.0},  // the whole travel
      {108, 300, 1.0},  // clamped
      {108, 0, 0.0},
      {171, 97, 0.5},   // 63 pixels aside: still dragging
      {172, 97, 0.0},   // 4 widths aside: back where the drag began
      {44, 124, 0.0},
      {45, 124, 1.0},
  };
  int Expected = 0;
  for (const Move& M : Moves) {
    Feed(*Gui, {{FeedStep::Move, M.X, M.Y}});
    EXPECT_DOUBLE_EQ(S->Position, M.Position) << M.X << " " << M.Y;
    EXPECT_EQ(Changes, ++Expected);  // on every move, changed or not
  }
  Feed(*Gui, {{FeedStep::Release, 45, 124}, {FeedStep::Move, 108, 70}});
  EXPECT_DOUBLE_EQ(S->Position, 1.0);
  EXPECT_EQ(Changes, Expected);
}

TEST_F(ScrollTest, NoTravelKeepsThePositionAndClampCatchesNaN) {
  S->Bounds = TRect{100, 50, 116, 90};  // 40 high: travel -6
  S->Position = 0.3;
  ASSERT_LE(S->Travel(), 0);
  Feed(*Gui, {{FeedStep::Move, 108, 68}, {FeedStep::Press, 108, 68}});
  ASSERT_TRUE(S->ThumbDragged);
  Feed(*Gui, {{FeedStep::Move, 108, 80}, {FeedStep::Move, 108, 20}});
  EXPECT_DOUBLE_EQ(S->Position, 0.3);
  Feed(*Gui, {{FeedStep::Release, 108, 20}});
  EXPECT_EQ(TGuiScroll::ClampPosition(std::nan("")), 0.0);
  EXPECT_EQ(TGuiScroll::ClampPosition(-0.5), 0.0);
  EXPECT_EQ(TGuiScroll::ClampPosition(2.0), 1.0);
  EXPECT_EQ(TGuiScroll::ClampPosition(0.25), 0.25);
  EXPECT_EQ(S->TypeName(), "TGuiControl");  // no table of its own
}

}  // namespace
