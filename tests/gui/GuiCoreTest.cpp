// Value types, property tables and the control tree.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"

namespace {

// Checks the base layer under the widgets: fonts, fills, rectangles, properties set from text, and
// the control tree that routes painting, focus, mouse and keys. Tests built on GuiTest have a
// recording canvas and a font list, while the plain ones work on bare controls. In the tree, child
// 0 is the front: painting runs from the highest index down to it. A parent remembers its focused
// child by index, so adding, removing, hiding or reordering children can change which child that
// index means, and much of the tree testing pins down those shifts.
struct ResolveCase {
  const char* What;
  int32_t Index;
  bool Canvas;
  bool Resolves;
};

class GuiFontTest : public GuiTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(GuiFontTest, ResolvesOnlyAValidIndexWithACanvas) {
  const ResolveCase& C = GetParam();
  // The style object is given no canvas of its own, so detaching the shared one is enough to make
  // Resolve return null.
  if (!C.Canvas) Gui->SetCanvas(nullptr);
  TGuiFont F;
  F.FontIndex = C.Index;
  F.Scale = 2.5;
  F.Effects = 2;
  F.Spacing = 1.5;
  TGfxFont* B = F.Resolve();
  ASSERT_EQ(B != nullptr, C.Resolves) << C.What;
  if (B != nullptr) {
    // Resolve hands back the list's own font object after writing scale, effects and spacing into
    // it. The result is therefore shared, and its settings hold only until another style resolves
    // to the same font.
    EXPECT_EQ(B, Fonts->Items(C.Index));
    EXPECT_EQ(B->Scale, 2.5);
    EXPECT_EQ(B->Style, 2);
    EXPECT_EQ(B->Interleave, 1.5);
  }
  Canvas.Clear();
  // An unresolved font draws nothing and raises no error, so callers need not test for it first.
  F.TextOut("A", 0, 0);
  EXPECT_EQ(Glyphs().size(), C.Resolves ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuiFontTest,
                         ::testing::Values(ResolveCase{"index -1", -1, true, false},
                                           ResolveCase{"index = count", 1, true, false},
                                           ResolveCase{"no canvas", 0, false, false},
                                           ResolveCase{"valid", 0, true, true}));

// Both styles use the same font object, so each TextOut has to apply its own scale again. The
// third draw proves it: if the scale were set only once, Small would inherit the 2.0 left behind
// by Big.
TEST_F(GuiTest, TwoStylesOnOneFontDrawAtTheirOwnScale) {
  TGuiFont Small, Big;
  Big.Scale = 2.0;
  Small.TextOut("A", 0, 0);
  Big.TextOut("A", 0, 0);
  Small.TextOut("A", 0, 0);
  const auto G = Glyphs();
  ASSERT_EQ(G.size(), 3u);
  EXPECT_EQ(G[0].Quad.P[2].X - G[0].Quad.P[0].X, kGlyphW);
  EXPECT_EQ(G[1].Quad.P[2].X - G[1].Quad.P[0].X, 2 * kGlyphW);
  EXPECT_EQ(G[2].Quad.P[2].X - G[2].Quad.P[0].X, kGlyphW);
  // Text style: both colours, always blended.
  EXPECT_EQ(G[0].Effect, 0x504);
  EXPECT_EQ(G[0].Colors.C[0], 0xFFA0A0A0u);
  EXPECT_EQ(G[0].Colors.C[2], 0xFFFFFFFFu);
}

TEST(GuiFill, WireOrderVisibilityAndColours) {
  ScreenBytes B;
  // A fill is 17 bytes on the wire: four 32-bit corner colours, then one visibility byte.
  B.U32(1).U32(2).U32(3).U32(4).U8(2);
  TMemoryStream S(B.Bytes);
  TGuiFill F;
  ASSERT_TRUE(F.ReadFromStream(S));
  // The byte is kept as read, not reduced to 0 or 1; 2 still counts as visible.
  EXPECT_EQ(F.Visible, 2);
  EXPECT_TRUE(F.IsVisible());
  EXPECT_EQ(F.GetColor(0), 1u);
  EXPECT_EQ(F.GetColor(3), 4u);
  // A corner index outside 0 to 3 reads as 0 instead of touching memory past the array.
  EXPECT_EQ(F.GetColor(-1), 0u);
  EXPECT_EQ(F.GetColor(4), 0u);
  // SetColor fills all four corners but must not make a hidden fill visible.
  F.Visible = 0;
  F.SetColor(0xFF112233);
  EXPECT_EQ(F.Visible, 0);
  for (int I = 0; I < 4; ++I) EXPECT_EQ(F.GetColor(I), 0xFF112233u);
  // One byte short: the four colours are there but the visibility byte is not. The read fails as a
  // whole, so the fill keeps its old colours and does not take the zeros already read.
  TMemoryStream Short(std::vector<uint8_t>(16, 0));
  EXPECT_FALSE(F.ReadFromStream(Short));
  EXPECT_EQ(F.GetColor(0), 0xFF112233u);
}

TEST(GuiRect, Helpers) {
  const TRect A{0, 0, 10, 10}, B{20, 0, 30, 10};
  // Disjoint rectangles intersect to an empty one, which callers detect with GuiRectEmpty.
  EXPECT_TRUE(GuiRectEmpty(GuiIntersectRect(A, B)));
  // The overlap takes the larger left and top and the smaller right and bottom: top is max(0, -5)
  // = 0, bottom is min(10, 8) = 8.
  const TRect I = GuiIntersectRect(TRect{0, 0, 10, 10}, TRect{5, -5, 15, 8});
  EXPECT_EQ(I.Left, 5);
  EXPECT_EQ(I.Top, 0);
  EXPECT_EQ(I.Right, 10);
  EXPECT_EQ(I.Bottom, 8);
  // Hit tests include the right and bottom edges, so 10 is inside a rectangle that ends at 10 and
  // 11 is not.
  EXPECT_TRUE(GuiPointInRect(TPoint{10, 10}, A));
  EXPECT_TRUE(GuiPointInRect(TPoint{0, 0}, A));
  EXPECT_FALSE(GuiPointInRect(TPoint{11, 5}, A));
  const TCornerColors R = GuiReverseColors(CornerColors4(1, 2, 3, 4));
  EXPECT_EQ(R.C[0], 4u);
  EXPECT_EQ(R.C[3], 1u);
  const TQuad Q = GuiInnerFloatRect(TRect{10, 20, 30, 50});
  EXPECT_EQ(Q.P[0].X, 11);
  EXPECT_EQ(Q.P[0].Y, 21);
  EXPECT_EQ(Q.P[2].X, 29);
  EXPECT_EQ(Q.P[2].Y, 49);
  // Each margin comes off both sides: left is 0 + 2, bottom is 10 - 3.
  const TRect S = GuiShrinkRect(A, 2, 3);
  EXPECT_EQ(S.Left, 2);
  EXPECT_EQ(S.Bottom, 7);
  EXPECT_EQ(GuiOffsetRect(A, TPoint{5, 6}).Right, 15);
  EXPECT_EQ(GuiMouseButton(2), gbMiddle);
  EXPECT_EQ(GuiMouseButton(3), gbNone);
}

TEST(GuiProperties, LookupIgnoresCaseButNotBlanks) {
  TGuiControl C;
  EXPECT_EQ(C.IndexOfProperty("LEFT"), 0);
  EXPECT_EQ(C.IndexOfProperty("left"), 0);
  EXPECT_EQ(C.IndexOfProperty("Left "), -1);
  EXPECT_EQ(C.Properties().size(), 9u);
  EXPECT_EQ(C.TypeName(), "TGuiControl");
  // Lookup by name sees only the nine published properties, while lookup by id reaches the member
  // itself. A derived control has to publish the fill before its name resolves.
  EXPECT_EQ(C.GetFillByName("Bkgrnd"), nullptr);  // not published by a plain control
  EXPECT_EQ(C.GetFillProperty(GuiIdBkgrnd), &C.Bkgrnd);
  // An unknown id reads as integer zero and does not throw.
  EXPECT_EQ(C.GetProperty(0x12345), TGuiValue(int32_t{0}));
}

TEST(GuiProperties, BoundsKeepTheWidthWhenMoved) {
  TGuiControl C;
  C.SetProperty(GuiIdLeft, TGuiValue("10"));
  C.SetProperty(GuiIdWidth, TGuiValue("50"));
  EXPECT_EQ(C.Bounds.Right, 60);
  // Setting Left moves the whole control: Right goes from 60 to 80 and the width stays 50. Only
  // Width changes the size.
  C.SetProperty(GuiIdLeft, TGuiValue("30"));
  EXPECT_EQ(C.Bounds.Left, 30);
  EXPECT_EQ(C.Bounds.Right, 80);
  // A negative width is stored as it is, 30 - 5 = 25, leaving Right below Left. Painting skips
  // such a control.
  C.SetProperty(GuiIdWidth, TGuiValue("-5"));
  EXPECT_EQ(C.Bounds.Right, 25);
  EXPECT_EQ(C.GetProperty(GuiIdWidth), TGuiValue(int32_t{-5}));
  // An unknown selector is ignored, so Right stays at 25.
  C.SetBoundsValue(7, 99);
  EXPECT_EQ(C.Bounds.Right, 25);
}

struct ConvertCase {
  int32_t Id;
  const char* Text;
  bool Converts;
  // Not used when Converts is false; such a row is compared with the value held before the call.
  TGuiValue Expected;
};

TEST(GuiProperties, TextConversionTable) {
  // Signed values must fit: 2147483648 is one past the largest and is refused. Unsigned ones keep
  // their low 32 bits, so -1 becomes 0xFFFFFFFF and 4294968580, which is 2^32 + 1284, becomes
  // 0x504. A dollar sign marks hexadecimal, blanks are not trimmed, and a boolean takes true,
  // false or a number, where nonzero means true.
  const ConvertCase Cases[] = {
      {GuiIdLeft, "12", true, TGuiValue(int32_t{12})},
      {GuiIdLeft, "-1", true, TGuiValue(int32_t{-1})},
      {GuiIdLeft, "$10", true, TGuiValue(int32_t{16})},
      {GuiIdLeft, "99999999999", false, {}},
      {GuiIdLeft, "2147483648", false, {}},
      {GuiIdLeft, "abc", false, {}},
      {GuiIdLeft, "", false, {}},
      {GuiIdLeft, " 1", false, {}},
      {GuiIdDrawFx, "4294967295", true, TGuiValue(uint32_t{0xFFFFFFFF})},
      {GuiIdDrawFx, "-1", true, TGuiValue(uint32_t{0xFFFFFFFF})},
      {GuiIdDrawFx, "4294968580", true, TGuiValue(uint32_t{0x504})},
      {GuiIdVisible, "True", true, TGuiValue(true)},
      {GuiIdVisible, "false", true, TGuiValue(false)},
      {GuiIdVisible, "0", true, TGuiValue(false)},
      {GuiIdVisible, "2", true, TGuiValue(true)},
      {GuiIdVisible, "yes", false, {}},
  };
  for (const ConvertCase& C : Cases) {
    TGuiControl X;
    // Starting Left at 7 lets a failed conversion that still wrote 0 show up as a change.
    X.SetBoundsValue(0, 7);
    X.DrawFx = 3;
    const TGuiValue Before = X.GetProperty(C.Id);
    if (C.Converts) {
      X.SetProperty(C.Id, TGuiValue(C.Text));
      EXPECT_EQ(X.GetProperty(C.Id), C.Expected) << C.Text;
    } else {
      EXPECT_THROW(X.SetProperty(C.Id, TGuiValue(C.Text)), EGuiConvertError) << C.Text;
      EXPECT_EQ(X.GetProperty(C.Id), Before) << C.Text;
    }
  }
}

TEST(GuiProperties, ShowAndHideHookOrderAndTagAsText) {
  TGuiControl Parent;
  TGuiControl* C = TGuiControl::Create<TGuiControl>(&Parent);
  std::string Log;
  C->OnShow = [&](TGuiComponent*) { Log += "show;"; };
  // The hook checks the order of steps: the control must already report itself hidden when OnHide
  // runs.
  C->OnHide = [&](TGuiComponent* S) { Log += S->Visible() ? "hide-visible;" : "hide;"; };
  // The control is already visible, so nothing changes and no hook fires; the second Hide below is
  // silent for the same reason.
  C->SetVisible(true);
  EXPECT_EQ(Log, "");
  C->Hide();
  C->Hide();
  C->Show();
  EXPECT_EQ(Log, "hide;show;");
  // A tag stays text even when it looks like a number, unlike the integer properties.
  C->SetProperty(GuiIdTag, TGuiValue("1"));
  EXPECT_TRUE(C->GetProperty(GuiIdTag).IsText());
  EXPECT_EQ(C->GetProperty(GuiIdTag).AsText(), "1");
}

// A parent with children A, B, C, D (all plain controls).
struct Tree {
  TGuiControl Root;
  // Plain pointers into children held by Root. After RemoveChild(...).reset() the matching entry
  // points to a destroyed control and must not be used.
  TGuiControl* Kid[4];
  Tree() {
    for (int I = 0; I < 4; ++I) {
      Kid[I] = TGuiControl::Create<TGuiControl>(&Root);
      Kid[I]->Name = std::string(1, static_cast<char>('a' + I));
    }
  }
};

TEST(GuiTree, FocusRules) {
  {
    TGuiControl P;
    TGuiControl* A = TGuiControl::Create<TGuiControl>(&P);
    A->Hide();
    EXPECT_EQ(P.FocusIndex(), -1);  // hiding the first child re-picked: none left
    // With no focus held, a new visible child takes it at once; the hidden one still occupies
    // index 0, hence 1.
    TGuiControl* B = TGuiControl::Create<TGuiControl>(&P);
    EXPECT_EQ(P.FocusIndex(), 1);
    (void)B;
  }
  {
    TGuiControl P;
    TGuiControl* A = TGuiControl::Create<TGuiControl>(&P);
    A->SetEnabled(false);
    EXPECT_EQ(P.FocusIndex(), 0);  // the first child takes the focus even when disabled
  }
  {
    Tree T;
    T.Kid[2]->SetFocus();
    // Removing a moves d from index 3 to 2, so the unchanged index now means d, not c, which had
    // the focus.
    T.Root.RemoveChild(T.Kid[0]).reset();  // before the focused one: index kept, focus slides
    EXPECT_EQ(T.Root.FocusIndex(), 2);
    EXPECT_EQ(T.Root.GetChild(2)->Name, "d");
    T.Root.RemoveChild(T.Root.GetChild(2)).reset();  // the focused one: first visible and enabled
    EXPECT_EQ(T.Root.FocusIndex(), 0);
  }
  {
    Tree T;
    T.Kid[0]->SetEnabled(false);
    T.Kid[1]->SetFocus();
    // Hiding the focused child picks the first that is both visible and enabled: 0 is disabled and
    // 1 is hidden, which leaves 2.
    T.Kid[1]->Hide();
    EXPECT_EQ(T.Root.FocusIndex(), 2);
  }
  {
    Tree T;
    for (auto* K : T.Kid) K->Hide();
    EXPECT_EQ(T.Root.FocusIndex(), -1);
    // Showing a child gives it the focus only because no sibling holds it.
    T.Kid[3]->Show();
    EXPECT_EQ(T.Root.FocusIndex(), 3);
  }
  {
    Tree T;  // focus 0, raise the child at 3: the index stays 0 and now means that child
    T.Kid[3]->BringToFront();
    EXPECT_EQ(T.Root.FocusIndex(), 0);
    EXPECT_EQ(T.Root.GetChild(0), T.Kid[3]);
  }
  {
    Tree T;
    T.Kid[2]->SetFocus();
    // Raising an unfocused child leaves the index alone. The order becomes d, a, b, c, so index 2
    // passes from c to b.
    T.Kid[3]->BringToFront();
    EXPECT_EQ(T.Root.FocusIndex(), 2);
    EXPECT_EQ(T.Root.GetChild(2), T.Kid[1]);
    // Moving the focused child carries the focus along: b goes to the end, and the index follows
    // it from 2 to 3.
    T.Kid[1]->SendToBack();
    EXPECT_EQ(T.Root.FocusIndex(), 3);
    EXPECT_EQ(T.Root.GetChild(3), T.Kid[1]);
    T.Kid[3]->BringToFront();  // already in front, focus elsewhere
    EXPECT_EQ(T.Root.FocusIndex(), 3);
  }
  {
    Tree T;
    T.Kid[1]->SetFocus();
    T.Kid[1]->BringToFront();
    EXPECT_EQ(T.Root.FocusIndex(), 0);
    EXPECT_TRUE(T.Kid[1]->IsFocused());
    EXPECT_FALSE(T.Kid[0]->IsFocused());
  }
}

TEST(GuiTree, FindControlIgnoresCaseDepthFirst) {
  Tree T;
  // The deeper match wins although Kid[1] is nearer the root, because the search finishes the
  // whole branch of Kid[0] before moving on.
  TGuiControl* Deep = TGuiControl::Create<TGuiControl>(T.Kid[0]);
  Deep->Name = "scr_mainmenu";
  T.Kid[1]->Name = "scr_mainmenu";
  EXPECT_EQ(T.Root.FindControl("SCR_MAINMENU"), Deep);
  EXPECT_EQ(T.Root.FindControl(""), &T.Root);
  EXPECT_EQ(T.Root.FindControl("nothing"), nullptr);
}

TEST(GuiTree, ClipAndHitAreCutToEveryAncestor) {
  TGuiControl Root;
  Root.Bounds = TRect{0, 0, 800, 600};
  TGuiControl* Screen = TGuiControl::Create<TGuiControl>(&Root);
  Screen->Bounds = TRect{100, 100, 200, 200};
  TGuiControl* W = TGuiControl::Create<TGuiControl>(Screen);
  // Bounds are relative to the parent, so on screen this spans 150 to 250 across and 150 to 180
  // down. The parent ends at 200, which cuts the right half from both the clip and the hit area.
  W->Bounds = TRect{50, 50, 150, 80};
  const TRect A = W->GetAbsoluteRect();
  EXPECT_EQ(A.Left, 150);
  EXPECT_EQ(A.Right, 250);
  const TRect C = W->GetClipRect();
  EXPECT_EQ(C.Right, 200);
  EXPECT_EQ(Root.ControlAt(TPoint{200, 180}), W);  // right edge of the clip is inclusive
  EXPECT_EQ(Root.ControlAt(TPoint{201, 160}), &Root);
  EXPECT_EQ(Root.ControlAt(TPoint{160, 180}), W);  // bottom edge
  W->SetEnabled(false);
  EXPECT_EQ(Root.ControlAt(TPoint{160, 160}), W);  // disabled still covers what is below
  W->Hide();
  EXPECT_EQ(Root.ControlAt(TPoint{160, 160}), Screen);
  // Subtracts the absolute left edge, 155 - 150 = 5, and works on a hidden control too.
  EXPECT_EQ(W->ScreenToClient(TPoint{155, 160}).X, 5);
}

TEST_F(GuiTest, PaintClipsSkipsEmptyAndOrdersBackToFront) {
  TGuiControl Root;
  Root.Bounds = TRect{0, 0, 800, 600};
  std::vector<std::string> Order;
  // Records the order of DoDraw calls. Log has to be set before painting, and Add does that for
  // each probe.
  struct Probe : TGuiControl {
    std::vector<std::string>* Log = nullptr;
    void DoDraw() override {
      Log->push_back(Name);
      GuiCanvas->DrawPoint(0, 0, 0, 1);
    }
  };
  auto Add = [&](TGuiControl* P, const char* N, TRect B) {
    Probe* C = TGuiControl::Create<Probe>(P);
    C->Name = N;
    C->Log = &Order;
    C->Bounds = B;
    return C;
  };
  Probe* Front = Add(&Root, "front", TRect{10, 10, 50, 50});
  Add(&Root, "back", TRect{0, 0, 100, 100});
  Probe* Empty = Add(&Root, "empty", TRect{10, 10, 10, 50});
  // Has a proper size of its own, but is skipped because painting stops at its empty parent.
  Add(Empty, "under-empty", TRect{0, 0, 20, 20});
  Probe* Neg = Add(&Root, "negative", TRect{10, 10, 5, 50});
  (void)Neg;
  Add(Front, "child", TRect{30, 30, 100, 100});
  Root.Paint();
  EXPECT_EQ(Order, (std::vector<std::string>{"back", "front", "child"}));
  const auto P = Canvas.OfKind(TDrawKind::dkPoint);
  ASSERT_EQ(P.size(), 3u);
  // On screen the child spans 40 to 110, and its parent ends at 50.
  EXPECT_EQ(P[2].Clip.Left, 40);
  EXPECT_EQ(P[2].Clip.Right, 50);  // the child is cut to its parent
  Order.clear();
  Gui->SetCanvas(nullptr);
  // With no canvas Paint has to stop before DoDraw, since the probe draws through GuiCanvas
  // without checking it.
  Root.Paint();
  EXPECT_TRUE(Order.empty());
}

TEST(GuiTree, MouseEventFiresClickOnlyInsideAndEnabled) {
  TGuiControl Root;
  TGuiControl* B = TGuiControl::Create<TGuiControl>(&Root);
  B->Bounds = TRect{10, 10, 20, 20};
  int Clicks = 0, Mouse = 0;
  B->OnClick = [&](TGuiControl*) { ++Clicks; };
  B->OnMouse = [&](TGuiControl*, const TPoint&, TGuiMouseEventKind, TGuiMouseButton, TGuiShift) { ++Mouse; };
  B->MouseEvent(TPoint{21, 15}, meClick, gbLeft, 0);
  EXPECT_EQ(Clicks, 0);
  B->MouseEvent(TPoint{20, 20}, meClick, gbLeft, 0);
  EXPECT_EQ(Clicks, 1);
  B->SetEnabled(false);
  // Disabling blocks OnClick only; hover tracking and OnMouse carry on.
  B->MouseEvent(TPoint{15, 15}, meClick, gbLeft, 0);
  EXPECT_EQ(Clicks, 1);
  B->MouseEvent(TPoint{15, 15}, meMouseEnter, gbNone, 0);
  EXPECT_TRUE(B->Hover);
  B->MouseEvent(TPoint{15, 15}, meMouseLeave, gbNone, 0);
  EXPECT_FALSE(B->Hover);
  // Three clicks, one enter and one leave: OnMouse also hears the click outside the bounds and the
  // one on the disabled control.
  EXPECT_EQ(Mouse, 5);
}

TEST(GuiTree, KeysFollowTheFocusedChainEvenIntoHiddenChildren) {
  Tree T;
  TGuiControl* Deep = TGuiControl::Create<TGuiControl>(T.Kid[0]);
  std::string Log;
  Deep->OnKey = [&](TGuiControl*, uint8_t Key, TGuiKeyEventKind Kind, TGuiShift) {
    Log += std::to_string(Key) + ":" + std::to_string(Kind) + ";";
  };
  T.Kid[0]->OnKey = [&](TGuiControl*, uint8_t, TGuiKeyEventKind, TGuiShift) { Log += "parent;"; };
  T.Kid[0]->SetVisible(false);
  // Hiding Kid[0] passed the focus to a sibling, so it is set again by hand. The keys then go down
  // to Deep, the innermost focused control, and the parent's handler stays silent.
  T.Kid[0]->SetFocus();
  T.Root.KeyEvent(65, keKeyDown, 0);
  T.Root.KeyEvent(97, keKeyPress, 0);
  EXPECT_EQ(Log, "65:0;97:2;");
}

}  // namespace

namespace {

TEST_F(GuiTest, OutlineWithCornerColoursCoversTheOneColourPixels) {
  const TQuad Q = QuadFromRect(TRect{10, 20, 30, 40});
  // Equal corners allow a single outline call; the differing ones below need four lines, each
  // blending between two corners.
  GuiOutlineQuad(Q, CornerColorsOf(0xFF0000FF), 0x504);
  ASSERT_EQ(Canvas.Calls.size(), 1u);
  EXPECT_EQ(Canvas.Calls[0].Kind, TDrawKind::dkOutlineQuad);
  Canvas.Clear();
  GuiOutlineQuad(Q, CornerColors4(1, 2, 3, 4), 0x504);
  const auto L = Canvas.OfKind(TDrawKind::dkLineFromPoints);
  ASSERT_EQ(L.size(), 4u);
  // Top from the top-left colour to the top-right one; the right edge one pixel in.
  EXPECT_EQ(L[0].Quad.P[0].X, 10);
  // The far edges are drawn inside the rectangle, at 30 - 1 = 29 and 40 - 1 = 39. The lines run
  // clockwise from the top left, so the third starts in the bottom-right colour and the fourth
  // ends in the first colour.
  EXPECT_EQ(L[0].Quad.P[1].X, 29);
  EXPECT_EQ(L[0].Colors.C[0], 1u);
  EXPECT_EQ(L[0].Colors.C[1], 2u);
  EXPECT_EQ(L[1].Quad.P[1].Y, 39);
  EXPECT_EQ(L[2].Colors.C[0], 3u);
  EXPECT_EQ(L[3].Colors.C[1], 1u);
  for (const TDrawCall& C : L) EXPECT_EQ(C.Effect, 0x504);
}

}  // namespace
