// The paint area: background, then the handler's drawing, then the frame.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/GuiPaint.h"

namespace {

class PaintTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    P = TGuiControl::Create<TGuiPaint>(Root());
    P->Bounds = TRect{10, 20, 130, 140};
  }
  void Draw() {
    // Calls accumulate, so clearing first leaves exactly one frame to check.
    Canvas.Clear();
    Gui->Draw();
  }
  TGuiPaint* P = nullptr;
};

TEST_F(PaintTest, DefaultsAndTable) {
  TGuiPaint Fresh;
  EXPECT_EQ(Fresh.Width(), 120);
  EXPECT_EQ(Fresh.Height(), 120);
  EXPECT_EQ(Fresh.Bkgrnd.GetColor(0), 0xFFFFFFFFu);
  EXPECT_EQ(Fresh.Border.GetColor(2), 0xFFB99D7Fu);
  EXPECT_EQ(Fresh.TypeName(), "TGuiPaint");
  ASSERT_EQ(Fresh.Properties().size(), 11u);
  // The two fills close the table of 11, so an entry inserted before them shifts these indices and
  // fails the test.
  EXPECT_EQ(Fresh.Properties()[9].Name, "Bkgrnd");
  EXPECT_EQ(Fresh.Properties()[10].Name, "Border");
}

TEST_F(PaintTest, HandlerDrawsBetweenBackgroundAndFrame) {
  TRect Seen;
  P->DrawFx = 7;
  // The handler draws through GuiCanvas, so its point lands in the same recording as the fills and
  // its place in the order can be checked.
  P->OnPaint = [&](TGuiPaint*, const TRect& R) {
    Seen = R;
    GuiCanvas->DrawPoint(50, 60, 0xFF00FF00, 1);
  };
  Draw();
  EXPECT_EQ(Seen.Left, 10);
  EXPECT_EQ(Seen.Bottom, 140);
  ASSERT_EQ(Canvas.Calls.size(), 3u);
  EXPECT_EQ(Canvas.Calls[0].Kind, TDrawKind::dkFillQuad);
  EXPECT_EQ(Canvas.Calls[0].Quad.P[0].X, 10);
  EXPECT_EQ(Canvas.Calls[0].Quad.P[2].Y, 140);
  EXPECT_EQ(Canvas.Calls[0].Effect, 7);
  EXPECT_EQ(Canvas.Calls[1].Kind, TDrawKind::dkPoint);
  EXPECT_EQ(Canvas.Calls[2].Kind, TDrawKind::dkOutlineQuad);
  EXPECT_EQ(Canvas.Calls[2].Colors.C[0], 0xFFB99D7Fu);
  EXPECT_EQ(Canvas.Calls[2].Effect, 7);
  // The handler's point is included: it is drawn under the control's clip, whose right edge is
  // 130.
  for (const TDrawCall& C : Canvas.Calls) EXPECT_EQ(C.Clip.Right, 130);
}

TEST_F(PaintTest, HiddenFillsLeaveOnlyTheHandler) {
  P->Bkgrnd.Visible = 0;
  P->Border.Visible = 0;
  Draw();
  // With no handler set, painting skips the call. The empty list also shows that the root draws
  // nothing of its own.
  EXPECT_TRUE(Canvas.Calls.empty());
  P->OnPaint = [](TGuiPaint*, const TRect&) { GuiCanvas->DrawPoint(1, 1, 0xFFFFFFFF, 1); };
  Draw();
  ASSERT_EQ(Canvas.Calls.size(), 1u);
  EXPECT_EQ(Canvas.Calls[0].Kind, TDrawKind::dkPoint);
}

}  // namespace
