/*
 * Shows a window of consecutive rows from a string list and tracks the row under the pointer and
 * the selected one. The scroll bar is a child control whose Position is taken as a fraction of the
 * rows that do not fit. Each drawing turns it into the first row shown, and DoMouseEvent uses that
 * row to find the item under the pointer. Drawing therefore changes state too: it settles the
 * bar's visibility, steps and bounds, the top row and the selection.
 */
#include "gui/GuiListBox.h"

#include <algorithm>

#include "assets/GfxFont.h"
#include "gui/GuiScroll.h"
#include "platform/GfxCanvas.h"

namespace {

enum : int32_t {
  IdItems = GuiIdOwn,
  IdItemSize,
  IdIndexed,
  IdItemIndex,
  IdTextAdjust,
  IdIndexedFont,
  IdBorderColor,
  IdScrollButton,
  IdScrollFill,
  IdScrollPressed,
  IdScrollArrow,
};

// The top byte is the alpha, and any value but 0 counts.
bool HasAlpha(TColorWord C) { return (C >> 24) != 0; }

}  // namespace

TGuiListBox::TGuiListBox() {
  Indexed.SetColor(0xFFE7C3AE);
  IndexedFont.Color1 = IndexedFont.Color2 = 0xFFC65B1F;
  // Created in the constructor because the property methods, SetBorderColor and DoDraw use FScroll
  // without a null test.
  FScroll = TGuiControl::Create<TGuiScroll>(this);
  FScroll->SetBoundsValue(2, 16);
  FScroll->Position = 1.0;
  // The bar is a control of its own, so a pointer entering it is no longer on a row and the
  // highlight goes.
  FScroll->OnMouseEnter = [this](TGuiControl*) { FHoverIndex = -1; };
  SetBoundsValue(2, 200);
  SetBoundsValue(3, 150);
  Bkgrnd.SetColors(0xFFF3E7E4, 0xFFF5E4DF, 0xFFFFF3EF, 0xFFFFFFFF);
  Selected.SetColor(0xFFF7DFD6);
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
}

const TGuiClassInfo& TGuiListBox::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiListBox>();
  return Info;
}

void TGuiListBox::RegisterProperties(TGuiClassInfo& Info) {
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiListBox";
  Info.TypeDescription = "TGuiListBox is a simple set of multiple selectable strings";
  for (const char* Key : {"bkgrnd", "selected", "font"}) AddCommonProperty(Info, Key);
  Info.AddProperty("Items", pkStrings, IdItems, "The list of displayed strings");
  Info.AddProperty("ItemSize", pkInteger, IdItemSize, "The size of individual item in the list");
  Info.AddProperty("Indexed", pkFill, IdIndexed, "The fill-style of a selected item");
  Info.AddProperty("ItemIndex", pkInteger, IdItemIndex, "The index of currently selected item");
  Info.AddProperty("TextAdjust", pkInteger, IdTextAdjust, "The vertical text adjustment");
  Info.AddProperty("IndexedFont", pkFont, IdIndexedFont, "The font to be used with the selected item");
  Info.AddProperty("BorderColor", pkColor, IdBorderColor, "The color of control's border");
  Info.AddProperty("ScrollButton", pkFill, IdScrollButton, "The fill-style of scrollbar's buttons");
  Info.AddProperty("ScrollFill", pkFill, IdScrollFill, "The fill-style of scrollbar's scrolling area");
  Info.AddProperty("ScrollPressed", pkFill, IdScrollPressed, "The fill-style scrollbar's pressed buttons");
  Info.AddProperty("ScrollArrow", pkColor, IdScrollArrow, "The color of scrollbar's arrows");
}

// An empty line between two breaks is kept: "a\r\n\r\nb" gives "a", "" and "b". An empty text
// gives no lines.
std::vector<std::string> TGuiListBox::SplitLines(const std::string& Text) {
  std::vector<std::string> Lines;
  size_t Start = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] != '\r' && Text[I] != '\n') continue;
    Lines.push_back(Text.substr(Start, I - Start));
    // Skips the line feed of a pair, which would otherwise add an empty item.
    if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
    Start = I + 1;
  }
  if (Start < Text.size()) Lines.push_back(Text.substr(Start));
  return Lines;
}

TGuiValue TGuiListBox::GetProperty(int32_t Id) const {
  switch (Id) {
    case IdItems: {
      std::string S;
      // Each item gets its own line break, the last one too, so SplitLines restores the same list
      // even when it ends with an empty item. An item that itself holds a break comes back as
      // several.
      for (const std::string& Item : Items) S += Item + "\r\n";
      return TGuiValue(S);
    }
    case IdItemSize: return TGuiValue(FItemSize);
    case IdItemIndex: return TGuiValue(ItemIndex);
    case IdTextAdjust: return TGuiValue(TextAdjust);
    case IdBorderColor: return TGuiValue(FBorderColor);
    case IdScrollArrow: return TGuiValue(FScroll->ArrowColor);
    default: return TGuiControl::GetProperty(Id);
  }
}

void TGuiListBox::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    case IdItems: Items = SplitLines(Value.AsText()); break;
    case IdItemSize: SetItemSize(Value.AsInt32()); break;
    case IdItemIndex: ItemIndex = Value.AsInt32(); break;
    case IdTextAdjust: TextAdjust = Value.AsInt32(); break;
    case IdBorderColor: SetBorderColor(Value.AsUInt32()); break;
    case IdScrollArrow: FScroll->ArrowColor = Value.AsUInt32(); break;
    default: TGuiControl::SetProperty(Id, Value); break;
  }
}

// The pointers lead to the live fills, three of them inside the scroll bar, so writing through one
// takes effect without a further call.
TGuiFill* TGuiListBox::GetFillProperty(int32_t Id) {
  switch (Id) {
    case IdIndexed: return &Indexed;
    case IdScrollButton: return &FScroll->ButtonFill;
    case IdScrollFill: return &FScroll->TrackFill;
    case IdScrollPressed: return &FScroll->PressedFill;
    default: return TGuiControl::GetFillProperty(Id);
  }
}

void TGuiListBox::SetFillProperty(int32_t Id, const TGuiFill& Source) {
  if (TGuiFill* F = GetFillProperty(Id)) *F = Source;
}

TGuiFont* TGuiListBox::GetFontProperty(int32_t Id) {
  return Id == IdIndexedFont ? &IndexedFont : TGuiControl::GetFontProperty(Id);
}

void TGuiListBox::SetFontProperty(int32_t Id, const TGuiFont& Source) {
  if (TGuiFont* F = GetFontProperty(Id)) *F = Source;
}

// DoDraw and DoMouseEvent divide by the item size, so it must not reach 0.
void TGuiListBox::SetItemSize(int32_t Value) { FItemSize = std::max(Value, 1); }

// The bar keeps its own copy of the colour; setting both here keeps the two outlines alike.
void TGuiListBox::SetBorderColor(TColorWord Value) {
  FBorderColor = Value;
  FScroll->BorderColor = Value;
}

void TGuiListBox::DoDraw() {
  const TRect R = GetAbsoluteRect();
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  FScroll->DrawFx = DrawFx;
  const int32_t Count = static_cast<int32_t>(std::min<size_t>(Items.size(), INT32_MAX));
  // Only whole rows count, after one pixel is taken off at the top and bottom: a height of 150 and
  // items of 18 give 148 / 18 = 8. A list too low for one row gives 0.
  const auto Rows = static_cast<int32_t>(std::clamp<int64_t>((int64_t{Height()} - 2) / FItemSize, 0, Count));
  // The bar appears only when rows are left over, so N below is at least 1 and the divisions hold.
  FScroll->SetVisible(Rows < Count);
  if (FScroll->Visible()) {
    const int32_t N = Count - Rows;
    // A small step moves one row and a large one four. With 20 items and 8 rows N is 12, so a
    // Position of 0.5 puts item 6 at the top and 1 shows the last page.
    FScroll->SmallStep = 1.0 / N;
    FScroll->LargeStep = 4.0 / N;
    FTopIndex = RoundEven(N * FScroll->Position);
  }
  // Needed when items were removed or the list grew: the window is pulled back to end at the last
  // item, or to 0 when all rows fit.
  if (int64_t{FTopIndex} + Rows > Count) FTopIndex = std::max(Count - Rows, 0);
  // A position written from outside may lie before the first row.
  FTopIndex = std::max(FTopIndex, 0);
  TRect A = R;
  // The list's area overlaps the bar by one pixel, so their outlines meet: a width of 200 and a
  // bar of 16 end the area at 185, while the bar starts at 184.
  if (FScroll->Visible()) A.Right = GuiWrapSub(A.Right, GuiWrapSub(FScroll->Width(), 1));
  if (Bkgrnd.IsVisible()) GuiCanvas->FillQuadColours(QuadFromRect(A), Bkgrnd.Corners(), Fx);
  if (HasAlpha(FBorderColor)) GuiCanvas->OutlineQuad(QuadFromRect(A), FBorderColor, Fx);
  // Done before the rows are drawn; OnSelect is not called for a selection dropped this way.
  if (ItemIndex >= Count) ItemIndex = -1;
  for (int32_t I = 0; I < Rows; ++I) {
    const int32_t Top = GuiWrapAdd(A.Top, GuiWrapAdd(1, I * FItemSize));  // I x ItemSize fits the height
    const TRect Row{GuiWrapAdd(A.Left, 1), Top, GuiWrapSub(A.Right, 1), GuiWrapAdd(Top, FItemSize)};
    // The limits set above keep this below Count, which DrawItem relies on when it indexes Items.
    const int32_t Index = FTopIndex + I;
    DrawItem(Index, Row, Index == ItemIndex, Index == FHoverIndex);
  }
  // Set at each drawing, relative to the list, so the bar follows a change of size.
  FScroll->SetBoundsValue(0, GuiWrapSub(Width(), FScroll->Width()));
  FScroll->SetBoundsValue(1, 0);
  FScroll->SetBoundsValue(3, Height());
}

void TGuiListBox::DrawItem(int32_t Index, const TRect& Row, bool IsSelected, bool IsHovered) {
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  const TRect H = GuiShrinkRect(Row, 1, 1);
  const bool Outline = HasAlpha(FBorderColor);
  // A selected row gets no hover fill, so the two fills do not mix.
  if (IsHovered && !IsSelected && Selected.IsVisible()) {
    GuiCanvas->FillQuadColours(QuadFromRect(H), Selected.Corners(), Fx);
    if (Outline) GuiCanvas->OutlineQuad(QuadFromRect(H), FBorderColor, Fx);
  }
  // In a disabled list the selected row has no fill of its own and uses DisabledFont like the
  // others.
  if (IsSelected && Indexed.IsVisible() && Enabled()) {
    GuiCanvas->FillQuadColours(QuadFromRect(H), Indexed.Corners(), Fx);
    if (Outline) GuiCanvas->OutlineQuad(QuadFromRect(H), FBorderColor, Fx);
  }
  const TGuiFont& F = !Enabled() ? DisabledFont : IsSelected ? IndexedFont : Font;
  TGfxFont* G = F.Resolve();
  if (G == nullptr) return;
  const std::string& Text = Items[static_cast<size_t>(Index)];
  // Half the row and half the text are rounded separately: a row of 183 and a text of 50 start the
  // text at 92 - 25 = 67.
  const double X = static_cast<double>(Row.Left) + RoundEven((static_cast<double>(Row.Right) - Row.Left) / 2) -
                   RoundEven(G->TextWidth(Text) / 2);
  const double Y = static_cast<double>(H.Top) + (int64_t{H.Bottom} - H.Top - RoundEven(G->TextHeight(Text))) / 2 + TextAdjust;
  F.TextOut(Text, X, Y);
}

void TGuiListBox::DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift) {
  // Undoes the layout of DoDraw: with the list's top at 100, items of 18 and a top index of 3, a
  // pointer at 140 gives 39 / 18 = 2, plus 3, so item 5.
  const int64_t Row = (int64_t{P.Y} - GetAbsoluteRect().Top - 1) / FItemSize + FTopIndex;
  // A row before the first (a press held above the list) is no row either.
  FHoverIndex = Row >= 0 && Row < static_cast<int64_t>(Items.size()) ? static_cast<int32_t>(Row) : -1;
  if (Kind == meMouseDown && Button == gbLeft && FHoverIndex != -1) {
    // Set before the call, so the handler already reads the new selection.
    ItemIndex = FHoverIndex;
    if (OnSelect) OnSelect(this);
  }
  // Comes last, to override the row found above.
  if (Kind == meMouseLeave || !Enabled()) FHoverIndex = -1;
}
