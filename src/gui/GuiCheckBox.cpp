/*
 * Draws a small two-state box with a caption beside it and flips the state on a left click. Mouse
 * input and property writes meet in SetChecked, so a click and a written "Checked" value raise
 * OnChange under the same rule. A press only arms the control through Pressed; the release decides
 * whether the state flips. Drawing works out its geometry from the absolute rectangle each time
 * and reads the same fields, so a change needs no separate refresh step here.
 */
#include "gui/GuiCheckBox.h"

#include "assets/GfxFont.h"
#include "platform/GfxCanvas.h"

namespace {

// Numbering starts at GuiIdOwn (0xA000), clear of the base classes' 0x70000 and 0x80000 ranges.
// The default branches below depend on that to pass foreign ids upwards.
enum : int32_t { IdChecked = GuiIdOwn, IdCaption, IdTextAdjust, IdCheckColor, IdHorizSpace };

constexpr int32_t BoxSize = 13;

}  // namespace

TGuiCheckBox::TGuiCheckBox() {
  SetBoundsValue(2, 100);
  SetBoundsValue(3, 15);
  Bkgrnd.SetColors(0xFFFFFFFF, 0xFFFCFCFC, 0xFFDEE5E6, 0xFFE6EBEC);
  Border.SetColor(0xFFB99D7F);
  Selected.SetColors(0x80FFCFDE, 0x80FB6399, 0x80F8307D, 0x80FB6395);
  Font.Color1 = Font.Color2 = 0xFFC56A31;
}

const TGuiClassInfo& TGuiCheckBox::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiCheckBox>();
  return Info;
}

void TGuiCheckBox::RegisterProperties(TGuiClassInfo& Info) {
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiCheckBox";
  Info.TypeDescription = "This component represents a simple checkable box";
  for (const char* Key : {"bkgrnd", "border", "selected", "font", "disabledfont"}) AddCommonProperty(Info, Key);
  Info.AddProperty("Checked", pkBoolean, IdChecked, "Whether this box is checked or not");
  Info.AddProperty("Caption", pkString, IdCaption, "The caption for this check button");
  Info.AddProperty("TextAdjust", pkInteger, IdTextAdjust, "The vertical adjustment of visible caption");
  Info.AddProperty("CheckColor", pkColor, IdCheckColor, "The color of inner circle for checked state");
  Info.AddProperty("HorizSpace", pkInteger, IdHorizSpace, "The horizontal space between check box and caption text");
}

TGuiValue TGuiCheckBox::GetProperty(int32_t Id) const {
  switch (Id) {
    case IdChecked: return TGuiValue(FChecked);
    case IdCaption: return TGuiValue(Caption);
    case IdTextAdjust: return TGuiValue(TextAdjust);
    case IdCheckColor: return TGuiValue(CheckColor);
    case IdHorizSpace: return TGuiValue(HorizSpace);
    default: return TGuiControl::GetProperty(Id);
  }
}

void TGuiCheckBox::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    case IdChecked: SetChecked(Value.AsBoolean()); break;
    case IdCaption: Caption = Value.AsText(); break;
    case IdTextAdjust: TextAdjust = Value.AsInt32(); break;
    case IdCheckColor: CheckColor = Value.AsUInt32(); break;
    case IdHorizSpace: HorizSpace = Value.AsInt32(); break;
    default: TGuiControl::SetProperty(Id, Value); break;
  }
}

void TGuiCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  // The new state is stored before the handler runs, so the handler reads it through Checked().
  // Writing the same value again from inside the handler returns at the first test and cannot
  // recurse.
  if (OnChange) OnChange(this);
}

void TGuiCheckBox::DrawCheckMark(const TRect& M) {
  const int32_t W = GuiWrapSub(M.Right, M.Left);
  const int32_t H = GuiWrapSub(M.Bottom, M.Top);
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  auto Dot = [&](int64_t X, int64_t Y) {
    GuiCanvas->DrawPoint(static_cast<float>(X), static_cast<float>(Y), CheckColor, Fx);
  };
  // The short stroke runs down-left from the bend, the long one up-right; three pixels a column.
  int32_t Row = H - 1;
  // With the 7 x 7 area, W / 3 is 2, so this draws two columns: x = 1 with y 5 to 3, then x = 0
  // with y 4 to 2, counted from the corner of M.
  for (int32_t I = 0; I < W / 3 && Row >= 2; ++I, --Row)
    for (int32_t J = 0; J < 3; ++J) Dot(int64_t{M.Left} + 1 - I, int64_t{M.Top} + Row - 1 - J);
  Row = H - 1;
  for (int32_t I = W / 3 - 1; I <= W && Row >= 2; ++I, --Row)
    for (int32_t J = 0; J < 3; ++J) Dot(int64_t{M.Left} + 1 + I, int64_t{M.Top} + Row - J);
}

void TGuiCheckBox::DoDraw() {
  const TRect R = GetAbsoluteRect();
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  // The same inset is used on both axes: a height of 15 gives (15 - 13) / 2 = 1. A taller control
  // therefore also moves the box and the caption to the right.
  const int32_t Off = GuiWrapSub(Height(), BoxSize) / 2;
  const int32_t L = GuiWrapAdd(R.Left, Off), T = GuiWrapAdd(R.Top, Off);
  const TRect Box{L, T, GuiWrapAdd(L, BoxSize), GuiWrapAdd(T, BoxSize)};
  if (Bkgrnd.IsVisible())
    GuiCanvas->FillQuadColours(QuadFromRect(Box), Pressed ? GuiReverseColors(Bkgrnd.Corners()) : Bkgrnd.Corners(), Fx);
  if (Border.IsVisible()) GuiOutlineQuad(QuadFromRect(Box), Border.Corners(), DrawFx);
  // Three pixels off each side of the 13-pixel box leave the 7 x 7 area that DrawCheckMark
  // expects.
  if (FChecked) DrawCheckMark(TRect{GuiWrapAdd(L, 3), GuiWrapAdd(T, 3), GuiWrapAdd(L, 10), GuiWrapAdd(T, 10)});
  if (Pressed && Selected.IsVisible()) {
    const uint32_t E = GuiBlendFx(DrawFx);
    GuiOutlineQuad(QuadFromRect(GuiShrinkRect(Box, 1, 1)), Selected.Corners(), E);
    GuiOutlineQuad(QuadFromRect(GuiShrinkRect(Box, 2, 2)), Selected.Corners(), E);
  }
  const TGuiFont& F = Enabled() ? Font : DisabledFont;
  TGfxFont* G = F.Resolve();
  // The box is already painted by now, so a font that does not resolve costs only the caption.
  if (G == nullptr) return;
  const double X = static_cast<double>(R.Left) + Off + 15 + HorizSpace;
  // The sum is taken in double because Top + Bottom could overflow as 32-bit integers. TextAdjust
  // comes after the rounding and so shifts by whole pixels.
  const double Y = static_cast<double>(RoundEven((static_cast<double>(R.Top) + R.Bottom - G->TextHeight(Caption)) / 2)) + TextAdjust;
  F.TextOut(Caption, X, Y);
}

// A release counts only after a press that began inside, and it toggles only if it also ends
// inside. Dragging off the control before letting go cancels the click.
void TGuiCheckBox::DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift) {
  if (Button != gbLeft) return;
  const bool Inside = GuiPointInRect(P, GetAbsoluteRect());
  if (Kind == meMouseDown && Inside) {
    Pressed = true;
  } else if (Kind == meMouseUp && Pressed) {
    Pressed = false;
    if (Inside) SetChecked(!FChecked);
  }
}
