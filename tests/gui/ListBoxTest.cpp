// The list box: rows and their texts, the scroll bar it shows when rows do not fit, selection
// and the row under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "gui/GuiListBox.h"
#include "gui/GuiScroll.h"

namespace {

class ListBoxTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    L = TGuiControl::Create<TGuiListBox>(Root());
    L->Bounds = TRect{20, 30, 220, 180};
    L->OnSelect = [this](TGuiControl*) { ++Selects; };
  }
  void Draw() {
    Canvas.Clear();
    Gui->Draw();
  }
  void Numbered(int N) {
    L->Items.clear();
    for (int I = 0; I < N; ++I) L->Items.push_back(std::to_string(I));
  }
  // Row texts drawn, one glyph quad per character.
  std::vector<TDrawCall> FirstGlyphs() const {
    std::vector<TDrawCall> Out;
    float LastY = -1;
    for (const TDrawCall& G : Glyphs())
      if (G.Quad.P[0].Y != LastY) Out.push_back(G), LastY = G.Quad.P[0].Y;
    return Out;
  }
  TGuiListBox* L = nullptr;
  int Selects = 0;
};

TEST_F(ListBoxTest, ThreeItemsFitWithoutAScrollBar) {
  Draw();
  EXPECT_FALSE(L->Scroll()->Visible());
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 1u);
  EXPECT_EQ(Fills[0].Quad.P[2].X, 220);
  EXPECT_EQ(Fills[0].Colors.C[0], 0xFFF3E7E4u);
  ASSERT_EQ(Canvas.OfKind(TDrawKind::dkOutlineQuad).size(), 1u);
  const auto Rows = FirstGlyphs();
  ASSERT_EQ(Rows.size(), 3u);
  // "Item 1" is 48 wide on a 198 wide row: X = 21 + 99 - 24; Y = row top + 1 + (16 - 16) / 2.
  const float Y[] = {32, 50, 68};
  for (int I = 0; I < 3; ++I) {
    EXPECT_EQ(Rows[I].Quad.P[0].X, 96);
    EXPECT_EQ(Rows[I].Quad.P[0].Y, Y[I]);
    EXPECT_EQ(Rows[I].Colors.C[0], 0xFFC56A31u);
  }
}

TEST_F(ListBoxTest, TwentyItemsShowTheLastRowsAndTheBar) {
  Numbered(20);
  Draw();
  TGuiScroll* S = L->Scroll();
  EXPECT_TRUE(S->Visible());
  EXPECT_DOUBLE_EQ(S->SmallStep, 1.0 / 12);
  EXPECT_DOUBLE_EQ(S->LargeStep, 4.0 / 12);
  EXPECT_EQ(L->TopIndex(), 12);
  EXPECT_EQ(S->Bounds.Left, 184);
  EXPECT_EQ(S->Bounds.Top, 0);
  EXPECT_EQ(S->Height(), 150);
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  EXPECT_EQ(Fills[0].Quad.P[2].X, 205);  // the list stops under the bar's left column
  const auto Rows = FirstGlyphs();
  ASSERT_EQ(Rows.size(), 8u);
  EXPECT_EQ(Rows[0].Quad.P[0].X, 21 + 92 - 8);  // "12" on a 184 wide row
  EXPECT_EQ(Glyphs().size(), 16u);                // rows 12 to 19, two digits each

  // The up arrow moves one row, a press on the track above the thumb four.
  Feed(*Gui, {{FeedStep::Move, 212, 38}, {FeedStep::Press, 212, 38}, {FeedStep::Release, 212, 38}});
  Draw();
  EXPECT_EQ(L->TopIndex(), 11);
  Feed(*Gui, {{FeedStep::Press, 212, 60}, {FeedStep::Release, 212, 60}});
  Draw();
  EXPECT_EQ(L->TopIndex(), 7);
  EXPECT_EQ(Selects, 0);

  Numbered(5);  // fewer items: the bar goes, the rows start at the first
  Draw();
  EXPECT_FALSE(S->Visible());
  EXPECT_EQ(L->TopIndex(), 0);
}

TEST_F(ListBoxTest, SelectionHoverAndDisabled) {
  Feed(*Gui, {{FeedStep::Move, 100, 52}});
  EXPECT_EQ(L->HoverIndex(), 1);
  Draw();
  auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 2u);
  EXPECT_EQ(Fills[1].Quad.P[0].X, 22);  // the row shrunk by one pixel
  EXPECT_EQ(Fills[1].Quad.P[0].Y, 50);
  EXPECT_EQ(Fills[1].Quad.P[2].Y, 66);
  EXPECT_EQ(Fills[1].Colors.C[0], 0xFFF7DFD6u);
  Feed(*Gui, {{FeedStep::Press, 100, 52}, {FeedStep::Release, 100, 52}, {FeedStep::Press, 100, 52},
              {FeedStep::Release, 100, 52}});
  EXPECT_EQ(L->ItemIndex, 1);
  EXPECT_EQ(Selects, 2);  // the same row again still selects
  Draw();
  Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 2u);
  EXPECT_EQ(Fills[1].Colors.C[0], 0xFFE7C3AEu);  // selected wins over hover
  EXPECT_EQ(FirstGlyphs()[1].Colors.C[0], 0xFFC65B1Fu);
  Feed(*Gui, {{FeedStep::Move, 100, 155}});
  EXPECT_EQ(L->HoverIndex(), -1);  // below the last item
  L->SetEnabled(false);
  Feed(*Gui, {{FeedStep::Move, 100, 35}});
  EXPECT_EQ(L->HoverIndex(), -1);
  Draw();
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad).size(), 1u);  // no selection fill
  for (const TDrawCall& G : Glyphs()) EXPECT_EQ(G.Colors.C[0], 0xFF5F6B70u);
  Feed(*Gui, {{FeedStep::Move, 100, 35}, {FeedStep::Move, 400, 400}});
  EXPECT_EQ(L->HoverIndex(), -1);
}

TEST_F(ListBoxTest, RowAboveTheListIsNoRow) {
  // The right button holds the capture; a left press above the list reaches the list box.
  Feed(*Gui, {{FeedStep::Move, 100, 35}, {FeedStep::Press, 100, 35, TMouseButton::mbRight}});
  EXPECT_EQ(L->HoverIndex(), 0);
  Feed(*Gui, {{FeedStep::Move, 100, 5}, {FeedStep::Press, 100, 5}});
  EXPECT_EQ(L->HoverIndex(), -1);
  EXPECT_EQ(L->ItemIndex, -1);
  EXPECT_EQ(Selects, 0);
  Feed(*Gui, {{FeedStep::Release, 100, 5}, {FeedStep::ReleaseNoClick, 100, 5, TMouseButton::mbRight}});
}

// The profile list switches the player on OnSelect: a click under the last item must be no row.
TEST_F(ListBoxTest, ClickBelowTheLastItemSelectsNothing) {
  struct Case {
    const char* Name;
    int Items;
    int32_t Y;
  };
  const Case Cases[] = {
      {"the first empty row", 3, 86},   // rows end at 85
      {"an empty row further down", 3, 130},
      {"the list's last pixel row", 3, 178},
      {"the part row under the last full row of a scrolled list", 20, 177},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Numbered(C.Items);
    L->ItemIndex = 1;
    Selects = 0;
    Draw();
    Feed(*Gui, {{FeedStep::Move, 100, C.Y}, {FeedStep::Press, 100, C.Y}, {FeedStep::Release, 100, C.Y}});
    EXPECT_EQ(L->HoverIndex(), -1);
    EXPECT_EQ(L->ItemIndex, 1);
    EXPECT_EQ(Selects, 0);
    Feed(*Gui, {{FeedStep::Move, 400, 400}});
  }
}

TEST_F(ListBoxTest, EnteringTheScrollBarClearsTheHoverRow) {
  Numbered(20);
  Draw();
  Feed(*Gui, {{FeedStep::Move, 100, 35}});
  EXPECT_EQ(L->HoverIndex(), 12);
  Feed(*Gui, {{FeedStep::Move, 212, 100}});
  EXPECT_EQ(L->HoverIndex(), -1);
}

TEST_F(ListBoxTest, ItemIndexAndItemSizeLimits) {
  L->ItemIndex = 3;
  Draw();
  EXPECT_EQ(L->ItemIndex, -1);
  L->ItemIndex = -5;
  Draw();
  EXPECT_EQ(L->ItemIndex, -5);
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad).size(), 1u);
  for (const char* V : {"0", "-7"}) {
    L->SetPropertyByName("ItemSize", TGuiValue(V));
    EXPECT_EQ(L->ItemSize(), 1);
    Draw();  // rows of one pixel: no division by zero
    Feed(*Gui, {{FeedStep::Move, 100, 33}});
    EXPECT_EQ(L->HoverIndex(), 2);
  }
  Feed(*Gui, {{FeedStep::Move, 400, 400}});
}

TEST_F(ListBoxTest, ItemsTextSplitsAtEveryLineBreak) {
  struct Case {
    const char* Text;
    std::vector<std::string> Items;
  };
  const Case Cases[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"a\r\n", {"a"}},
      {"a\n\rb", {"a", "", "b"}},
      {"", {}},
      {"\r\n\r\n", {"", ""}},
  };
  for (const Case& C : Cases) {
    L->SetPropertyByName("Items", TGuiValue(C.Text));
    EXPECT_EQ(L->Items, C.Items) << C.Text;
  }
  L->Items = {"x", "y"};
  EXPECT_EQ(L->GetProperty(L->Properties()[L->IndexOfProperty("Items")].Id), TGuiValue("x\r\ny\r\n"));
}

TEST_F(ListBoxTest, BorderColourAndScrollStylesReachTheBar) {
  Numbered(20);
  L->SetPropertyByName("BorderColor", TGuiValue("16777215"));  // alpha 0
  L->SetPropertyByName("ScrollArrow", TGuiValue("-1"));
  EXPECT_EQ(L->Scroll()->BorderColor, 0x00FFFFFFu);
  EXPECT_EQ(L->Scroll()->ArrowColor, 0xFFFFFFFFu);
  EXPECT_EQ(L->GetFillByName("ScrollButton"), &L->Scroll()->ButtonFill);
  EXPECT_EQ(L->GetFillByName("ScrollFill"), &L->Scroll()->TrackFill);
  EXPECT_EQ(L->GetFillByName("ScrollPressed"), &L->Scroll()->PressedFill);
  EXPECT_EQ(L->GetFontByName("IndexedFont"), &L->IndexedFont);
  EXPECT_EQ(L->GetFillByName("Border"), nullptr);
  EXPECT_EQ(L->GetFontByName("DisabledFont"), nullptr);
  L->ItemIndex = 13;
  Feed(*Gui, {{FeedStep::Move, 100, 35}});
  Draw();
  EXPECT_TRUE(Canvas.OfKind(TDrawKind::dkOutlineQuad).empty());
  EXPECT_EQ(L->Properties().size(), 9u + 3u + 11u);
}

TEST_F(ListBoxTest, ScreenFileSetsItemsAndStyles) {
  ScreenBytes F;
  F.I32(1).Str("TGuiListBox").I32(3).Text("Name", pkString, "players").Text("Items", pkStrings, "Ann\r\nBob");
  F.Fill("ScrollFill", 1, 2, 3, 4, 1).I32(0);
  ASSERT_TRUE(Load(F.Bytes));
  auto* P = dynamic_cast<TGuiListBox*>(Root()->FindControl("players"));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Items, (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(P->Scroll()->TrackFill.GetColor(3), 4u);
  EXPECT_EQ(P->ChildCount(), 1);
  EXPECT_EQ(P->GetChild(0), P->Scroll());
}

}  // namespace
