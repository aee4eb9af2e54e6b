// The edit box: editing keys, paste, length limit, read-only, Tab order, blinking, scrolling,
// caret placement, drawing, and the key-capture mode with the main window's free key sets.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "QuadExpect.h"
#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiPaint.h"
#include "support/RecordingServices.h"

namespace {

class EditTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    GuiClipboard = &Clip;
    Panel = TGuiControl::Create<TGuiPaint>(Root());
    Panel->Bounds = TRect{0, 0, 800, 600};
    Panel->Bkgrnd.Visible = Panel->Border.Visible = 0;
    E = TGuiControl::Create<TGuiEdit>(Panel);
    E->Bounds = TRect{10, 10, 110, 30};
    E->OnChange = [this](TGuiControl*) { ++Changes; };
  }
  void TearDown() override {
    GuiClipboard = nullptr;
    GuiFreeKeys = TGuiFreeKeys();
    GuiTest::TearDown();
  }
  void Draw() {
    Canvas.Clear();
    Gui->Draw();
  }
  TGuiEdit* AddEdit(int32_t Top) {
    auto* X = TGuiControl::Create<TGuiEdit>(Panel);
    X->Bounds = TRect{10, Top, 110, Top + 20};
    return X;
  }
  RecordingClipboard Clip;
  TGuiPaint* Panel = nullptr;
  TGuiEdit* E = nullptr;
  int Changes = 0;
};

struct KeyStep {
  enum TOp : uint8_t { Down, Press } Op;
  int32_t Key;
  uint8_t Shift;
  const char* Text;
  int32_t Caret;
  int Changes;
};

void RunKeys(TGuiBase& Gui, TGuiEdit& E, const int& Changes, const std::vector<KeyStep>& Steps) {
  for (size_t I = 0; I < Steps.size(); ++I) {
    const KeyStep& S = Steps[I];
    if (S.Op == KeyStep::Down)
      Feed(Gui, {{FeedStep::KeyDown, S.Key, 0, TMouseButton::mbLeft, S.Shift}, {FeedStep::KeyUp, S.Key}});
    else
      Feed(Gui, {{FeedStep::KeyPress, S.Key}});
    EXPECT_EQ(E.Text(), S.Text) << "step " << I;
    EXPECT_EQ(E.CaretPos(), S.Caret) << "step " << I;
    EXPECT_EQ(Changes, S.Changes) << "step " << I;
  }
}

TEST_F(EditTest, EditingKeys) {
  E->SetText("abc");
  ASSERT_EQ(Changes, 1);
  Changes = 0;
  RunKeys(*Gui, *E, Changes,
          {
              {KeyStep::Down, 37, 0, "abc", 2, 0},
              {KeyStep::Down, 39, 0, "abc", 3, 0},
              {KeyStep::Down, 39, 0, "abc", 3, 0},
              {KeyStep::Down, 36, 0, "abc", 0, 0},
              {KeyStep::Down, 8, 0, "abc", 0, 1},  // nothing before the caret, still a change
              {KeyStep::Down, 35, 0, "abc", 3, 1},
              {KeyStep::Down, 46, 0, "abc", 3, 2},  // nothing after it
              {KeyStep::Down, 8, 0, "ab", 2, 3},
              {KeyStep::Press, 'x', 0, "abx", 3, 4},
              {KeyStep::Down, 37, 0, "abx", 2, 4},
              {KeyStep::Press, 'y', 0, "abyx", 3, 5},
              {KeyStep::Down, 46, 0, "aby", 3, 6},
              {KeyStep::Press, 7, 0, "aby", 3, 6},
              {KeyStep::Press, 200, 0, "aby", 3, 6},
              {KeyStep::Down, 86, 0, "aby", 3, 6},  // V without Ctrl
              {KeyStep::Press, 9, 0, "aby", 3, 6},  // Tab inserts nothing
          });
}

TEST_F(EditTest, PasteCleansTheClipboardText) {
  E->SetText("xy");
  Changes = 0;
  Clip.Text = "  ab\tc  ";
  RunKeys(*Gui, *E, Changes,
          {
              {KeyStep::Down, 36, 0, "xy", 0, 0},
              {KeyStep::Down, 39, 0, "xy", 1, 0},
              {KeyStep::Down, 86, 4, "xabcy", 4, 1},
          });
  Clip.Text = "\x01\xC3\xA9\n";  // nothing usable: still a change
  RunKeys(*Gui, *E, Changes, {{KeyStep::Down, 86, 4 | 1, "xabcy", 4, 2}});
  GuiClipboard = nullptr;
  RunKeys(*Gui, *E, Changes, {{KeyStep::Down, 86, 4, "xabcy", 4, 3}});
  EXPECT_EQ(Clip.Reads, 2);

  struct Case {
    const char* In;
    const char* Out;
  };
  const Case Cases[] = {{"  ab\tc  ", "abc"}, {"", ""}, {" \r\n", ""}, {"a\xC3\xA9z", "az"}, {"~ x ~", "~ x ~"},
                        {"\x7F" "a", "a"}};
  for (const Case& C : Cases) EXPECT_EQ(TGuiEdit::CleanPastedText(C.In), C.Out) << C.In;
}

TEST_F(EditTest, MaxLength) {
  E->SetMaxLength(3);
  E->SetText("abcdef");
  EXPECT_EQ(E->Text(), "abc");
  EXPECT_EQ(Changes, 1);
  Clip.Text = "zz";
  RunKeys(*Gui, *E, Changes,
          {
              {KeyStep::Press, 'q', 0, "abc", 3, 1},
              {KeyStep::Down, 86, 4, "abc", 3, 2},
              {KeyStep::Down, 37, 0, "abc", 2, 2},
              {KeyStep::Down, 86, 4, "abz", 3, 3},  // inserted, then cut to three
          });
  E->SetMaxLength(0);
  E->SetText("abcdef");
  E->SetMaxLength(2);  // cuts without an event
  EXPECT_EQ(E->Text(), "ab");
  EXPECT_EQ(E->CaretPos(), 2);
  EXPECT_EQ(Changes, 4);
}

TEST_F(EditTest, ReadOnlyMovesTheCaretOnly) {
  auto* Other = AddEdit(40);
  E->SetText("abc");
  E->ReadOnly = true;
  Changes = 0;
  Clip.Text = "zz";
  RunKeys(*Gui, *E, Changes,
          {
              {KeyStep::Press, 'q', 0, "abc", 3, 0},
              {KeyStep::Down, 8, 0, "abc", 3, 0},
              {KeyStep::Down, 36, 0, "abc", 0, 0},
              {KeyStep::Down, 46, 0, "abc", 0, 0},
              {KeyStep::Down, 86, 4, "abc", 0, 0},
              {KeyStep::Down, 39, 0, "abc", 1, 0},
              {KeyStep::Press, 9, 0, "abc", 1, 0},
          });
  EXPECT_TRUE(E->IsFocused());
  EXPECT_FALSE(Other->IsFocused());
  EXPECT_EQ(Clip.Reads, 0);
  Feed(*Gui, {{FeedStep::Press, 10 + 2 + 8 * 2 + 1, 20}, {FeedStep::Release, 10 + 2 + 8 * 2 + 1, 20}});
  EXPECT_EQ(E->CaretPos(), 2);
}

TEST_F(EditTest, TabOrder) {
  auto* B = AddEdit(40);
  auto* C = AddEdit(70);
  EXPECT_EQ(E->TabOrder(), 0);
  EXPECT_EQ(B->TabOrder(), 1);
  EXPECT_EQ(C->TabOrder(), 2);
  E->SetTabOrder(1);  // collisions push the later ones up
  EXPECT_EQ(B->TabOrder(), 2);
  EXPECT_EQ(C->TabOrder(), 3);
  C->SetTabOrder(0);
  EXPECT_EQ(E->TabOrder(), 1);
  EXPECT_EQ(B->TabOrder(), 2);
  // Order C 0, E 1, B 2; from B Tab wraps to the lowest.
  const TGuiEdit* Expected[] = {B, C, E, B};
  for (const TGuiEdit* X : Expected) {
    Feed(*Gui, {{FeedStep::KeyPress, 9}});
    EXPECT_TRUE(X->IsFocused()) << X->TabOrder();
  }
  // A new edit follows the highest order already there.
  EXPECT_EQ(AddEdit(100)->TabOrder(), 3);
  // A lone edit keeps the focus.
  auto* Lone = TGuiControl::Create<TGuiPaint>(Root());
  auto* Btn = TGuiControl::Create<TGuiButton>(Lone);
  auto* Only = TGuiControl::Create<TGuiEdit>(Lone);
  static_cast<void>(Btn);
  Only->SetFocus();
  Feed(*Gui, {{FeedStep::KeyPress, 9}});
  EXPECT_TRUE(Only->IsFocused());
}

// Only the largest order's wrap can make two orders equal; a push then meets them last position
// first, and the result depends on that.
TEST_F(EditTest, EqualTabOrdersArePushedLastPositionFirst) {
  auto* Box = TGuiControl::Create<TGuiPaint>(Root());
  auto* A = TGuiControl::Create<TGuiEdit>(Box);
  A->SetTabOrder(-6);
  TGuiControl::Create<TGuiEdit>(Box)->SetTabOrder(std::numeric_limits<int32_t>::max());
  TGuiControl::Create<TGuiEdit>(Box)->SetTabOrder(-7);
  auto* C = TGuiControl::Create<TGuiEdit>(Box);
  EXPECT_EQ(C->TabOrder(), -6) << "0, then past the largest to the smallest, then one past -7";
  auto* X = TGuiControl::Create<TGuiEdit>(Box);
  EXPECT_EQ(X->TabOrder(), -5);
  X->SetTabOrder(-6);  // pushes C, then A, which pushes C again
  EXPECT_EQ(A->TabOrder(), -5);
  EXPECT_EQ(C->TabOrder(), -4);
  EXPECT_EQ(X->TabOrder(), -6);
}

TEST_F(EditTest, BlinkPhases) {
  std::vector<bool> Shown;
  for (int I = 0; I < 17; ++I) {
    Shown.push_back(E->CaretShown());
    Gui->Update();
  }
  for (int I = 0; I < 17; ++I) EXPECT_EQ(Shown[I], (I / 8) % 2 == 0) << I;
  E->BlinkTicks = 0;
  for (int I = 0; I < 9; ++I) {
    EXPECT_TRUE(E->CaretShown());
    Gui->Update();
  }
  E->BlinkTicks = 8;
  while (E->CaretShown()) Gui->Update();
  Draw();
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad).size(), 1u);  // background only, no caret
}

TEST_F(EditTest, DrawsTextCaretBevelAndBorder) {
  E->SetText("ab");
  E->TextAdjust = 1;
  Draw();
  const auto Fills = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(Fills.size(), 2u);
  EXPECT_EQ(Fills[0].Quad.P[0].X, 10);
  EXPECT_EQ(Fills[0].Quad.P[2].Y, 30);
  EXPECT_EQ(Fills[0].Effect, 0x504);
  // The caret at the end: half the height wide after the last character.
  ExpectQuad(Fills[1], 28, 13, 38, 29);
  EXPECT_EQ(Fills[1].Colors.C[0], 0x80D67563u);
  const auto Text = Glyphs();
  ASSERT_EQ(Text.size(), 2u);
  EXPECT_EQ(Text[0].Quad.P[0].X, 12);
  EXPECT_EQ(Text[0].Quad.P[0].Y, 13);
  EXPECT_EQ(Text[0].Clip.Left, 12);
  EXPECT_EQ(Text[0].Clip.Bottom, 28);
  const auto Bevel = Canvas.OfKind(TDrawKind::dkLineFromPoints);
  ASSERT_EQ(Bevel.size(), 4u);
  EXPECT_EQ(Bevel[0].Quad.P[0].X, 11);
  EXPECT_EQ(Bevel[0].Colors.C[0], 0xFFFFFFFFu);  // reversed background colours
  ASSERT_EQ(Canvas.Calls.back().Kind, TDrawKind::dkOutlineQuad);
  EXPECT_EQ(Canvas.Calls.back().Quad.P[2].X, 110);

  E->TextAdjust = 0;
  Feed(*Gui, {{FeedStep::KeyDown, 36}});  // the caret over the first character
  Draw();
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad)[1].Quad.P[0].X, 12);
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad)[1].Quad.P[2].X, 20);

  E->SetEnabled(false);
  Draw();
  EXPECT_EQ(Canvas.OfKind(TDrawKind::dkFillQuad).size(), 1u);
  EXPECT_EQ(Glyphs()[0].Colors.C[0], 0xFF5F6B70u);
  E->SetEnabled(true);
  Panel->SetFocus();
  TGuiEdit* Other = AddEdit(40);
  Other->SetFocus();
  Draw();
  const auto All = Canvas.OfKind(TDrawKind::dkFillQuad);
  ASSERT_EQ(All.size(), 3u);  // both backgrounds and the caret of the focused one only
  EXPECT_EQ(All[1].Quad.P[0].Y, 42);  // painted before E, which comes first
}

TEST_F(EditTest, ScrollingKeepsTheCaretInside) {
  E->SetText("abcdefghijklmnop");  // 128 wide in a 100 wide edit
  EXPECT_EQ(E->ScrollX(), 42);     // the end cell 2 pixels inside the right edge
  const TRect End = E->CharRect(16);
  EXPECT_EQ(End.Right - E->ScrollX() + 10, 108);
  Feed(*Gui, {{FeedStep::KeyDown, 36}});
  EXPECT_EQ(E->ScrollX(), 0);
  for (int I = 0; I < 12; ++I) Feed(*Gui, {{FeedStep::KeyDown, 39}});
  EXPECT_EQ(E->CaretPos(), 12);
  EXPECT_EQ(E->ScrollX(), 8);  // cell 12 ends at 106: moved to 2 inside the right edge
  Feed(*Gui, {{FeedStep::KeyDown, 35}});
  EXPECT_EQ(E->ScrollX(), 42);
  Draw();
  EXPECT_EQ(Glyphs()[0].Quad.P[0].X, 12 - 42);
  E->SetScrollX(1000);
  EXPECT_EQ(E->ScrollX(), 42);
  E->SetScrollX(-5);
  EXPECT_EQ(E->ScrollX(), 0);
  Gui->SetFonts(nullptr);  // without a font the geometry is the empty rectangle
  EXPECT_EQ(E->CharRect(3).Right, 0);
  EXPECT_FALSE(E->CaretCut());
  Gui->SetFonts(Fonts.get());
}

TEST_F(EditTest, ClickPlacesTheCaret) {
  E->SetText("abc");
  struct Case {
    int32_t X, Y, Caret;
  };
  const Case Cases[] = {
      // Cells share their edges; the first one containing the point wins.
      {10 + 2, 20, 0},  {10 + 10, 20, 0}, {10 + 11, 20, 1}, {10 + 26, 20, 2}, {10 + 27, 20, 3},
      {10 + 36, 20, 3}, {10 + 37, 20, 3}, {10 + 13, 11, 3},  // top two rows hit no cell
      {10 + 13, 12, 1}, {10 + 13, 28, 1}, {10 + 13, 29, 3},
  };
  for (const Case& C : Cases) {
    Feed(*Gui, {{FeedStep::KeyDown, 37}});
    Feed(*Gui, {{FeedStep::Press, C.X, C.Y}, {FeedStep::Release, C.X, C.Y}});
    EXPECT_EQ(E->CaretPos(), C.Caret) << C.X << "," << C.Y;
  }
}

TEST_F(EditTest, KeyNames) {
  struct Case {
    int32_t Key;
    const char* Name;
  };
  const Case Cases[] = {{65, "A"},     {97, ""},      {39, "Right"}, {19, ""},     {112, ""},   {9, "Tab"},
                        {48, "0"},     {57, "9"},     {90, "Z"},     {321, "A"},   {42, ""},    {59, ""},
                        {45, "Insert"}, {46, "Delete"}, {33, "PageUp"}, {17, "Ctrl"}, {-1, ""}, {13, ""}};
  for (const Case& C : Cases) EXPECT_EQ(TGuiEdit::KeyName(C.Key), C.Name) << C.Key;
}

TEST_F(EditTest, TagSelectsTheMode) {
  struct Case {
    TGuiValue Tag;
    TGuiEdit::TMode Mode;
  };
  const Case Cases[] = {{TGuiValue("0"), TGuiEdit::TMode::Text},      {TGuiValue(int32_t{0}), TGuiEdit::TMode::Text},
                        {TGuiValue("1"), TGuiEdit::TMode::KeyCapture}, {TGuiValue(int32_t{1}), TGuiEdit::TMode::KeyCapture},
                        {TGuiValue("2"), TGuiEdit::TMode::Inert},      {TGuiValue("x"), TGuiEdit::TMode::Inert},
                        {TGuiValue(""), TGuiEdit::TMode::Inert},       {TGuiValue("99999999999"), TGuiEdit::TMode::Inert}};
  for (const Case& C : Cases) {
    E->Tag = C.Tag;
    EXPECT_EQ(E->Mode(), C.Mode) << C.Tag.AsText();
  }
  E->Tag = TGuiValue("2");
  E->SetText("abc");
  Changes = 0;
  Draw();
  EXPECT_TRUE(Canvas.Calls.empty());
  Feed(*Gui, {{FeedStep::KeyDown, 8}, {FeedStep::KeyPress, 'x'}, {FeedStep::Press, 15, 20}, {FeedStep::Release, 15, 20}});
  EXPECT_EQ(E->Text(), "abc");
  EXPECT_EQ(E->CaretPos(), 3);
  EXPECT_EQ(Changes, 0);
}

// Key boxes on a panel whose first child is a button, as on the controls screen.
class KeyCaptureTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    TGuiControl::Free(E);
    E = nullptr;
    Btn = TGuiControl::Create<TGuiButton>(Panel);
    Btn->Bounds = TRect{10, 100, 100, 124};
    Btn->Caption = "";
    K1 = AddKeyBox(10, 'A');
    K2 = AddKeyBox(40, 38);
    for (int K = '0'; K <= '9'; ++K) Chars.set(K);
    for (int K = 'A'; K <= 'Z'; ++K) Chars.set(K);
    for (int K = 0; K < 256; ++K)
      if (TGuiEdit::IsSpecialKey(K)) Specials.set(K);
    Specials.set(19);  // even were Pause listed, no box would take it
    GuiFreeKeys = TGuiFreeKeys{&Chars, &Specials};
    // What the controls screen does on entry: each box shows its key, which is taken.
    for (TGuiEdit* K : {K1, K2}) {
      K->SetText(TGuiEdit::KeyName(K->CapturedKey));
      TGuiEdit::TakeKey(K->CapturedKey);
    }
    Changes = 0;
  }
  TGuiEdit* AddKeyBox(int32_t Top, int32_t Key) {
    TGuiEdit* K = AddEdit(Top);
    K->Tag = TGuiValue("1");
    K->CapturedKey = Key;
    K->OnChange = [this](TGuiControl*) { ++Changes; };
    return K;
  }
  void Click(int32_t X, int32_t Y) { Feed(*Gui, {{FeedStep::Move, X, Y}, {FeedStep::Press, X, Y}, {FeedStep::Release, X, Y}}); }
  void Key(int32_t VK, uint8_t Ch) {
    Feed(*Gui, {{FeedStep::KeyDown, VK}});
    if (Ch != 0) Feed(*Gui, {{FeedStep::KeyPress, Ch}});
    Feed(*Gui, {{FeedStep::KeyUp, VK}});
  }
  TGuiKeySet Chars, Specials;
  TGuiButton* Btn = nullptr;
  TGuiEdit* K1 = nullptr;
  TGuiEdit* K2 = nullptr;
};

TEST_F(KeyCaptureTest, ClickWaitsThenAFreeKeyIsCaptured) {
  ASSERT_FALSE(Chars.test('A'));
  ASSERT_FALSE(Specials.test(38));
  Click(50, 20);
  EXPECT_TRUE(K1->IsFocused());
  EXPECT_EQ(K1->Text(), "");
  EXPECT_TRUE(Chars.test('A'));  // released while waiting
  EXPECT_EQ(Changes, 1);         // the text was emptied
  Changes = 0;
  Key(19, 0);                    // Pause: not assignable
  EXPECT_EQ(K1->Text(), "");
  Chars.reset('B');
  Key('B', 'b');  // not free: ignored, still waiting
  EXPECT_EQ(K1->Text(), "");
  EXPECT_TRUE(K1->IsFocused());
  Key(37, 0);  // Left, a special key, taken on its key down
  EXPECT_EQ(K1->Text(), "Left");
  EXPECT_EQ(K1->CapturedKey, 37);
  EXPECT_FALSE(Specials.test(37));
  EXPECT_TRUE(Chars.test('A'));
  EXPECT_EQ(Changes, 0);
  EXPECT_TRUE(Btn->IsFocused());  // the panel's focus went back to its first child

  Click(50, 50);
  EXPECT_TRUE(Specials.test(38));
  Changes = 0;
  Key('A', 'a');  // a letter, taken on its key press, upper-cased
  EXPECT_EQ(K2->Text(), "A");
  EXPECT_EQ(K2->CapturedKey, 'A');
  EXPECT_FALSE(Chars.test('A'));
  EXPECT_EQ(Changes, 1);

  Click(50, 20);
  Key('A', 'a');  // taken by the other box: ignored here
  EXPECT_EQ(K1->Text(), "");
  EXPECT_TRUE(Specials.test(37));
}

TEST_F(KeyCaptureTest, LosingTheFocusTakesTheHeldKeyBack) {
  Click(50, 20);
  ASSERT_TRUE(Chars.test('A'));
  Click(50, 110);  // the button
  Draw();
  EXPECT_EQ(K1->Text(), "A");
  EXPECT_FALSE(Chars.test('A'));
  // A screen left while a box waits: the box shows and takes its key at once.
  Click(50, 50);
  ASSERT_TRUE(Specials.test(38));
  K2->ShowHeldKey();
  EXPECT_EQ(K2->Text(), "Up");
  EXPECT_FALSE(Specials.test(38));
  K2->ShowHeldKey();  // showing its key already: nothing more
  EXPECT_EQ(K2->Text(), "Up");
}

TEST_F(KeyCaptureTest, FocusedBoxShowingItsKeyTradesIt) {
  K1->SetFocus();  // focused without a click: it still shows and holds A
  Key(40, 0);
  EXPECT_EQ(K1->Text(), "Down");
  EXPECT_EQ(K1->CapturedKey, 40);
  EXPECT_TRUE(Chars.test('A'));  // the old key is free again, not lost
  EXPECT_FALSE(Specials.test(40));
  K1->SetFocus();
  Key('7', '7');
  EXPECT_EQ(K1->Text(), "7");
  EXPECT_TRUE(Specials.test(40));
  EXPECT_FALSE(Chars.test('7'));
}

TEST_F(KeyCaptureTest, SecondClickDoesNotFreeAKeyTakenMeanwhile) {
  Click(50, 20);
  ASSERT_TRUE(Chars.test('A'));
  TGuiEdit::TakeKey('A');  // another box took it
  Click(50, 20);
  EXPECT_FALSE(Chars.test('A'));
  EXPECT_EQ(K1->Text(), "");
}

TEST_F(KeyCaptureTest, DrawingWaitingAndShowing) {
  Draw();
  // Not focused, showing "A": the text centred, no bevel, no border.
  auto Text = Glyphs();
  ASSERT_EQ(Text.size(), 1u + 2u);  // "A" and "Up"
  // Later children are painted first: "Up", then "A".
  EXPECT_EQ(Text[0].Quad.P[0].X, 10 + 50 - 8);
  EXPECT_EQ(Text[0].Quad.P[0].Y, 42);
  EXPECT_EQ(Text[2].Quad.P[0].X, 10 + 50 - 4);
  EXPECT_EQ(Text[2].Quad.P[0].Y, 12);
  EXPECT_TRUE(Canvas.OfKind(TDrawKind::dkLineFromPoints).empty());
  Click(50, 20);
  Draw();
  Text = Glyphs();
  EXPECT_EQ(Text.size(), 2u);  // the waiting box shows nothing
  // The whole box, narrowed by 4 on both sides, blinks in the selector colours.
  bool Found = false;
  for (const TDrawCall& F : Canvas.OfKind(TDrawKind::dkFillQuad))
    if (F.Colors.C[0] == 0x80D67563u) {
      Found = true;
      ExpectQuad(F, 14, 10, 106, 30);
    }
  EXPECT_TRUE(Found);
  EXPECT_EQ(K1->Text(), "");  // focused: drawing does not take the key back
  EXPECT_TRUE(Chars.test('A'));
}

TEST_F(KeyCaptureTest, WithoutFreeSetsNothingIsCaptured) {
  GuiFreeKeys = TGuiFreeKeys();
  Click(50, 20);
  Key(37, 0);
  Key('Q', 'q');
  EXPECT_EQ(K1->Text(), "");
  EXPECT_EQ(K1->CapturedKey, 'A');
}

TEST_F(EditTest, PropertiesFromTheScreenFile) {
  ScreenBytes F;
  F.I32(1).Str("TGuiEdit").I32(4);
  F.Text("Name", pkString, "edit_name").Text("MaxLength", pkInteger, "4").Text("Text", pkString, "abcdefg");
  F.Fill("Selector", 1, 2, 3, 4, 1).I32(0);
  ASSERT_TRUE(Load(F.Bytes));
  auto* X = dynamic_cast<TGuiEdit*>(Root()->FindControl("edit_name"));
  ASSERT_NE(X, nullptr);
  EXPECT_EQ(X->Text(), "abcd");
  EXPECT_EQ(X->CaretPos(), 4);
  EXPECT_EQ(X->Selector.GetColor(1), 2u);
  EXPECT_EQ(X->Properties().size(), 9u + 4u + 7u);
  EXPECT_EQ(X->GetFillByName("Selected"), nullptr);
}

}  // namespace
