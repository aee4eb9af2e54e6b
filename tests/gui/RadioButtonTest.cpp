// The radio button: disc, rings and dot geometry, and the group rule with its event order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/GuiCheckBox.h"
#include "gui/GuiPaint.h"
#include "gui/GuiRadioButton.h"

namespace {

// Three buttons, each 15 high with tops at 20, 40 and 60, share one panel as parent and start in
// the same group. Log records their change events in order, which is how the tests see the
// sequence and not just the final state.
class RadioButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Panel = TGuiControl::Create<TGuiPaint>(Root());
    Panel->Bounds = TRect{0, 0, 400, 300};
    for (int I = 0; I < 3; ++I) {
      auto* R = TGuiControl::Create<TGuiRadioButton>(Panel);
      R->Bounds = TRect{10, 20 + 20 * I, 130, 35 + 20 * I};
      R->Name = "r" + std::to_string(I);
      R->OnChange = [this](TGuiControl* S) {
        // The state is read inside the handler, so "r0-" also shows that the button was already
        // unchecked when its event fired.
        Log.push_back(S->Name + (static_cast<TGuiRadioButton*>(S)->Checked() ? "+" : "-"));
      };
      Radios.push_back(R);
    }
  }
  void Draw() {
    Canvas.Clear();
    Gui->Draw();
  }
  TGuiPaint* Panel = nullptr;
  std::vector<TGuiRadioButton*> Radios;
  std::vector<std::string> Log;
};

TEST_F(RadioButtonTest, GeometryOfA15PixelButton) {
  // The panel would add its own fill and outline to Calls; without them the disc is call 0.
  Panel->Bkgrnd.Visible = Panel->Border.Visible = 0;
  Radios[1]->Hide();
  Radios[2]->Hide();
  TGuiRadioButton* R = Radios[0];
  R->Caption = "Yes";
  Draw();
  ASSERT_EQ(Canvas.Calls.size(), 3u + 3u);  // disc, two rings, three glyphs
  const TDrawCall& Disc = Canvas.Calls[0];
  EXPECT_EQ(Disc.Kind, TDrawKind::dkDiscGradient);
  EXPECT_EQ(Disc.Quad.P[0].X, 17);  // centre L + 1 + Rad with Rad 6
  EXPECT_EQ(Disc.Quad.P[0].Y, 27);
  EXPECT_EQ(Disc.Radius, 6);
  EXPECT_EQ(Disc.Colors.C[0], 0xFFFFFFFFu);
  EXPECT_EQ(Disc.Effect, 0x504);
  EXPECT_EQ(Canvas.Calls[1].Kind, TDrawKind::dkCircle);
  EXPECT_EQ(Canvas.Calls[1].Radius, 6);
  EXPECT_EQ(Canvas.Calls[2].Radius, 5.85f);
  EXPECT_EQ(Canvas.Calls[2].Colors.C[0], 0xFFB99D7Fu);
  const auto Text = Glyphs();
  EXPECT_EQ(Text[0].Quad.P[0].X, 10 + 15 + 2);
  EXPECT_EQ(Text[0].Quad.P[0].Y, 20);  // (15 - 16) / 2 = -0.5 goes to the even 0

  R->Pressed = true;  // unchecked and held: reversed disc and four rings of 0.8 Rad and less
  Draw();
  EXPECT_EQ(Canvas.Calls[0].Colors.C[0], 0xFFE6EBECu);
  const auto Rings = Canvas.OfKind(TDrawKind::dkCircle);
  ASSERT_EQ(Rings.size(), 6u);
  // 0.8 of the radius 6 is 4.8, and each further ring is 0.5 smaller. They follow the two normal
  // rings, so they start at index 2.
  const float Over[] = {4.8f, 4.3f, 3.8f, 3.3f};
  for (int I = 0; I < 4; ++I) {
    // Radii derived from 0.8 have no exact binary form, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(Rings[2 + I].Radius, Over[I]);
    EXPECT_EQ(Rings[2 + I].Colors.C[0], 0x80FC97B2u);
  }
  // Released before checking, so the frame shows the plain checked look with its dot.
  R->Pressed = false;
  R->SetChecked(true);
  Draw();
  const auto Dots = Canvas.OfKind(TDrawKind::dkDisc);
  ASSERT_EQ(Dots.size(), 1u);
  EXPECT_EQ(Dots[0].Radius, 2);
  EXPECT_EQ(Dots[0].Colors.C[0], 0xFFD82F3Au);
  // The last circle drawn rings the dot at the dot's own radius.
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkCircle).back().Radius, 2);

  R->Bounds = TRect{10, 20, 130, 23};  // 3 high: radius 0, no disc
  Draw();
  EXPECT_TRUE(Canvas.OfKind(TDrawKind::dkDiscGradient).empty());
}

TEST_F(RadioButtonTest, CheckingSweepsTheGroupFirst) {
  // Other is never set here, so the check at the end relies on a new check box starting out
  // checked.
  auto* Other = TGuiControl::Create<TGuiCheckBox>(Panel);  // another class is never touched
  auto* Far = TGuiControl::Create<TGuiRadioButton>(Root());  // nor a button of another parent
  Far->SetChecked(true);
  // The group is changed before the button is checked, so it is out of reach when buttons 0 and 1
  // sweep theirs.
  Radios[2]->GroupIndex = 1;
  Radios[2]->SetChecked(true);
  Log.clear();
  Radios[0]->SetChecked(true);
  EXPECT_EQ(Log, (std::vector<std::string>{"r0+"}));
  // The sweep unchecks button 0 and fires its event before button 1 changes, giving "r0-" and then
  // "r1+".
  Radios[1]->SetChecked(true);
  EXPECT_EQ(Log, (std::vector<std::string>{"r0+", "r0-", "r1+"}));
  EXPECT_TRUE(Radios[2]->Checked());
  EXPECT_TRUE(Other->Checked());
  EXPECT_TRUE(Far->Checked());
  Log.clear();
  Radios[1]->SetChecked(true);  // again: swept, no event
  // Unchecking directly is allowed and selects no replacement: the group is left with nothing
  // checked.
  Radios[1]->SetChecked(false);
  EXPECT_EQ(Log, (std::vector<std::string>{"r1-"}));
  EXPECT_FALSE(Radios[0]->Checked());
}

TEST_F(RadioButtonTest, HandlerThatRemovesASiblingDuringTheSweep) {
  Radios[0]->SetChecked(true);
  // Runs while button 1 is sweeping its siblings, so the child list shrinks from three to two in
  // mid-loop. The sweep cannot rely on a count or pointers taken beforehand. Radios[2] dangles
  // from here on and must not be used.
  Radios[0]->OnChange = [this](TGuiControl*) { TGuiControl::Free(Radios[2]); };
  Radios[1]->SetChecked(true);
  EXPECT_FALSE(Radios[0]->Checked());
  EXPECT_EQ(Panel->ChildCount(), 2);
}

TEST_F(RadioButtonTest, ReleaseInsideChecksReleaseOutsideDoesNot) {
  // 20,25 lies in button 0 and 20,45 in button 1, while 300,250 is on the panel outside all three.
  Feed(*Gui, {{FeedStep::Move, 20, 25}, {FeedStep::Press, 20, 25}});
  EXPECT_TRUE(Radios[0]->Pressed);
  // Release sends Click before MouseUp even out here, so the arrival of a click alone must not
  // check the button.
  Feed(*Gui, {{FeedStep::Move, 300, 250}, {FeedStep::Release, 300, 250}});
  EXPECT_FALSE(Radios[0]->Pressed);
  EXPECT_FALSE(Radios[0]->Checked());
  Feed(*Gui, {{FeedStep::Move, 20, 45}, {FeedStep::Press, 20, 45}, {FeedStep::Release, 20, 45}});
  EXPECT_TRUE(Radios[1]->Checked());
  Feed(*Gui, {{FeedStep::Press, 20, 45}, {FeedStep::Move, 300, 250}, {FeedStep::Release, 300, 250}});
  EXPECT_TRUE(Radios[1]->Checked());  // a checked button stays checked
  Feed(*Gui, {{FeedStep::Move, 20, 25}, {FeedStep::Press, 20, 25, TMouseButton::mbRight},
              {FeedStep::ReleaseNoClick, 20, 25, TMouseButton::mbRight}});
  EXPECT_FALSE(Radios[0]->Checked());
  // One entry for the whole test: neither the outside releases nor the right button fired a
  // change.
  EXPECT_EQ(Log, (std::vector<std::string>{"r1+"}));
}

TEST_F(RadioButtonTest, LastCheckedOfAGroupInTheFileWins) {
  ScreenBytes F;
  F.I32(3);
  // Each entry has two properties and no children. Every "True" sweeps the buttons loaded before
  // it, so b unchecks a and c unchecks b.
  for (const char* Name : {"a", "b", "c"})
    F.Str("TGuiRadioButton").I32(2).Text("Name", pkString, Name).Text("Checked", pkBoolean, "True").I32(0);
  ASSERT_TRUE(Load(F.Bytes));
  // Looked up rather than assumed to be 0, because the fixture's panel was in the root before the
  // load.
  const int32_t First = Root()->IndexOfChild(Root()->FindControl("a"));
  for (int I = 0; I < 3; ++I) {
    auto* R = dynamic_cast<TGuiRadioButton*>(Root()->GetChild(First + I));
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->Checked(), I == 2) << I;
  }
  auto* C = dynamic_cast<TGuiRadioButton*>(Root()->FindControl("c"));
  EXPECT_EQ(C->Properties().size(), 9u + 3u + 8u);
  EXPECT_EQ(C->GetFillByName("Border"), nullptr);
  // The decimal text is above the signed 32-bit maximum, yet must be accepted as a full colour
  // word.
  C->SetPropertyByName("OverColor", TGuiValue("4294967295"));
  EXPECT_EQ(C->OverColor, 0xFFFFFFFFu);
}

}  // namespace
