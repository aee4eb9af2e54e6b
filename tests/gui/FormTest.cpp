// The form window: strip and background geometry, dragging by the strip, raising on focus.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "QuadExpect.h"
#include "gui/GuiButton.h"
#include "gui/GuiForm.h"

namespace {

// Runs a form through the shared GUI fixture and checks what it paints, how it drags and how focus
// reorders it. SetUp adds one 300 x 200 form to the root; as the first child, it holds the focus
// from the start. Draw paints a frame into the recording canvas, and the tests then read the
// recorded calls by position. Mouse steps go through Feed as screen points, so a press inside the
// form adds its offset to the form's corner.
class FormTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    F = TGuiControl::Create<TGuiForm>(Root());
    F->Bounds = TRect{50, 40, 350, 240};
    F->ImageIndex = 0;
    F->ImagePattern = 1;
  }
  // Clearing first makes index 0 the first call of this frame; otherwise calls left from an
  // earlier frame would shift the positions the tests read.
  void Draw() {
    Canvas.Clear();
    Gui->Draw();
  }
  TGuiForm* F = nullptr;
};

TEST_F(FormTest, StripAndTintedBackground) {
  F->Bkgrnd.Visible = 0;  // the tint applies whatever the fill's own visibility
  Draw();
  ASSERT_EQ(Canvas.Calls.size(), 2u);
  EXPECT_EQ(Canvas.Calls[0].Kind, TDrawKind::dkFillQuad);
  ExpectQuad(Canvas.Calls[0], 50, 40, 346, 60);  // 296 x 20
  EXPECT_EQ(Canvas.Calls[0].Colors.C[2], 0xFFF7D3C6u);  // focused: the active colours
  EXPECT_EQ(Canvas.Calls[0].Effect, 1);
  const TDrawCall& Img = Canvas.Calls[1];
  EXPECT_EQ(Img.Kind, TDrawKind::dkTexturedQuad);
  EXPECT_EQ(Img.Image, GlyphImage);
  ExpectQuad(Img, 50, 59, 346, 236);  // 296 x 177 from the strip's last row
  EXPECT_EQ(Img.Ref.Pattern, 1);
  EXPECT_EQ(Img.Colors.C[0], 0xFFF7DFD6u);

  // Without a strip the background starts at the form's own top, 40 instead of 59, and is the only
  // call left.
  F->CaptSize = 0;
  F->DrawFx = 0x504;
  Draw();
  ASSERT_EQ(Canvas.Calls.size(), 1u);
  ExpectQuad(Canvas.Calls[0], 50, 40, 346, 236);
  EXPECT_EQ(Canvas.Calls[0].Effect, 0x504);
  F->CaptSize = 20;
  for (int32_t Index : {-1, -5, 1}) {  // no image there: the strip alone
    F->ImageIndex = Index;
    Draw();
    ASSERT_EQ(Canvas.Calls.size(), 1u) << Index;
    EXPECT_EQ(Canvas.Calls[0].Kind, TDrawKind::dkFillQuad);
  }
}

TEST_F(FormTest, DragByTheStrip) {
  struct Case {
    int32_t X, Y;  // press, relative to the form
    bool Drags;
  };
  // Rows 0 to 19 drag and row 20 does not, matching the 20-pixel strip. Sideways, x = 299 still
  // drags although the strip is painted only 296 wide.
  const Case Cases[] = {{0, 0, true}, {299, 19, true}, {299, 20, false}, {150, 100, false}, {10, 199, false}};
  for (const Case& C : Cases) {
    // An earlier case may have moved the form, and the expected positions assume it starts at 50,
    // 40.
    F->Bounds = TRect{50, 40, 350, 240};
    const int32_t PX = 50 + C.X, PY = 40 + C.Y;
    Feed(*Gui, {{FeedStep::Move, PX, PY}, {FeedStep::Press, PX, PY}});
    EXPECT_EQ(F->Dragging, C.Drags) << C.X << "," << C.Y;
    Feed(*Gui, {{FeedStep::Move, PX + 30, PY - 50}});
    EXPECT_EQ(F->Bounds.Left, C.Drags ? 80 : 50);
    EXPECT_EQ(F->Bounds.Top, C.Drags ? -10 : 40);  // no limit: it may leave its parent
    EXPECT_EQ(F->Width(), 300);
    EXPECT_EQ(F->Height(), 200);
    Feed(*Gui, {{FeedStep::Release, PX + 30, PY - 50}});
    EXPECT_FALSE(F->Dragging);
    Feed(*Gui, {{FeedStep::Move, PX + 60, PY}});
    EXPECT_EQ(F->Bounds.Left, C.Drags ? 80 : 50);
  }
}

TEST_F(FormTest, FocusingAWidgetRaisesItsForm) {
  F->Name = "front";
  auto* Back = TGuiControl::Create<TGuiForm>(Root());
  Back->Bounds = TRect{400, 300, 700, 500};
  Back->Name = "back";
  auto* Btn = TGuiControl::Create<TGuiButton>(Back);
  // On screen the button covers 410,330 to 500,354, so the press at 420,340 lands on the button
  // and not on the bare form.
  Btn->Bounds = TRect{10, 30, 100, 54};
  ASSERT_EQ(Root()->IndexOfChild(Back), 1);
  EXPECT_TRUE(F->IsFocused());
  Feed(*Gui, {{FeedStep::Move, 420, 340}, {FeedStep::Press, 420, 340}, {FeedStep::Release, 420, 340}});
  EXPECT_EQ(Root()->IndexOfChild(Back), 0);
  EXPECT_TRUE(Back->IsFocused());
  EXPECT_TRUE(Btn->IsFocused());
  EXPECT_FALSE(F->IsFocused());
  Draw();
  const auto Strips = Canvas.OfKind(TDrawKind::dkFillQuad);
  // Only a lower bound, since the button may add fills of its own after its form's strip.
  ASSERT_GE(Strips.size(), 2u);
  // Painted back to front: the unfocused form first, in the inactive colours.
  EXPECT_EQ(Strips[0].Quad.P[0].X, 50);
  EXPECT_EQ(Strips[0].Colors.C[0], 0xFFE8DFDCu);
  EXPECT_EQ(Strips[1].Quad.P[0].X, 400);
  EXPECT_EQ(Strips[1].Colors.C[0], 0xFFFFFFFFu);
  F->SetFocus();
  EXPECT_EQ(Root()->IndexOfChild(F), 0);
  EXPECT_TRUE(F->IsFocused());
}

TEST_F(FormTest, PropertyTable) {
  EXPECT_EQ(F->Properties().size(), 9u + 2u + 16u);
  EXPECT_EQ(F->GetFontByName("Font"), nullptr);
  EXPECT_EQ(F->GetFontByName("FontActive"), &F->FontActive);
  EXPECT_EQ(F->GetFillByName("IconFill"), &F->IconFill);
  F->SetPropertyByName("ShadowColor", TGuiValue("4294967295"));
  F->SetPropertyByName("ShadowSize", TGuiValue("10"));
  EXPECT_EQ(F->ShadowColor, 0xFFFFFFFFu);
  Draw();
  // Both right and bottom edges give way to the shadow: 350 - 10 = 340 for the strip, 240 - 10 =
  // 230 for the background.
  EXPECT_EQ(Canvas.Calls[0].Quad.P[2].X, 340);
  EXPECT_EQ(Canvas.Calls[1].Quad.P[2].Y, 230);
}

}  // namespace
