/*
 * Draws a horizontal bar whose length shows where Theta lies between MinValue and MaxValue, with
 * an optional text on top. Setters store the numbers unchecked; BarWidth turns them into a bounded
 * pixel length at each draw, so nothing needs refreshing after a change. DoDraw then paints from
 * back to front: background, bar, text, border.
 */
#include "gui/GuiGauge.h"

#include <algorithm>

#include "assets/GfxFont.h"
#include "platform/GfxCanvas.h"

namespace {

enum : int32_t { IdCaption = GuiIdOwn, IdTheta, IdMinValue, IdMaxValue, IdShowText, IdAlignment };

}  // namespace

TGuiGauge::TGuiGauge() {
  SetBoundsValue(2, 120);
  SetBoundsValue(3, 20);
  Border.SetColor(0xFFB99D7F);
  Bkgrnd.SetColors(0xFFFFEAD5, 0xFFFFEAD5, 0xFFFFFFFF, 0xFFFFFFFF);
  Selected.SetColors(0xFFFFEEDD, 0xFFFFEEDD, 0xFFFFAE5E, 0xFFFFAE5E);
  Font.Color1 = Font.Color2 = 0xFFC56A31;
  DisabledFont.Color1 = DisabledFont.Color2 = 0xFF5F6B70;
}

const TGuiClassInfo& TGuiGauge::ClassInfo() const {
  static const TGuiClassInfo Info = GuiBuildClassInfo<TGuiGauge>();
  return Info;
}

void TGuiGauge::RegisterProperties(TGuiClassInfo& Info) {
  TGuiControl::RegisterProperties(Info);
  Info.TypeName = "TGuiGauge";
  Info.TypeDescription = "This component is a simple progress bar";
  for (const char* Key : {"bkgrnd", "border", "selected", "font", "disabledfont"}) AddCommonProperty(Info, Key);
  Info.AddProperty("Caption", pkString, IdCaption, "The caption of gauge");
  Info.AddProperty("Theta", pkInteger, IdTheta, "The current position of gauge");
  Info.AddProperty("MinValue", pkInteger, IdMinValue, "The minimal allowed value for the gauge");
  Info.AddProperty("MaxValue", pkInteger, IdMaxValue, "The maximum allowed value for the gauge");
  Info.AddProperty("ShowText", pkBoolean, IdShowText, "The visible style of text selector");
  Info.AddProperty("Alignment", pkAlignment, IdAlignment, "The alignment of gauge's caption");
}

TGuiValue TGuiGauge::GetProperty(int32_t Id) const {
  switch (Id) {
    case IdCaption: return TGuiValue(Caption);
    case IdTheta: return TGuiValue(Theta);
    case IdMinValue: return TGuiValue(MinValue);
    case IdMaxValue: return TGuiValue(MaxValue);
    case IdShowText: return TGuiValue(ShowText);
    // The braces permit only a widening conversion, so a change of Alignment to a type that
    // doesn't fit would fail to compile.
    case IdAlignment: return TGuiValue(int32_t{Alignment});
    default: return TGuiControl::GetProperty(Id);
  }
}

void TGuiGauge::SetProperty(int32_t Id, const TGuiValue& Value) {
  switch (Id) {
    case IdCaption: Caption = Value.AsText(); break;
    case IdTheta: Theta = Value.AsInt32(); break;
    case IdMinValue: MinValue = Value.AsInt32(); break;
    case IdMaxValue: MaxValue = Value.AsInt32(); break;
    case IdShowText: ShowText = Value.AsBoolean(); break;
    case IdAlignment: Alignment = Value.AsByte(); break;
    default: TGuiControl::SetProperty(Id, Value); break;
  }
}

// At a width of 120, W is 118, and Theta 50 in the range 0 to 100 gives 50 * 118 / 100 = 59.
// Multiplying first matters, as 50 / 100 would truncate to 0. A reversed range works too, since
// both differences turn negative: 100 to 0 with Theta 25 gives 88. An empty range gives no bar
// instead of a division by zero.
int64_t TGuiGauge::BarWidth() const {
  if (MaxValue == MinValue) return 0;
  // One pixel is left free at each side. Widening before the subtraction keeps extreme bounds from
  // overflowing.
  const int64_t W = int64_t{Bounds.Right} - Bounds.Left - 2;
  // Every factor comes from the file: the product needs more than 64 bits at the extremes.
  __extension__ using TWide = __int128;
  const TWide Bar = static_cast<TWide>(int64_t{Theta} - MinValue) * W / (int64_t{MaxValue} - MinValue);
  // A bar past the right edge is cut by the clip anyway; two pixels beyond it look the same.
  return static_cast<int64_t>(std::clamp<TWide>(Bar, -1, std::max<int64_t>(W, 0) + 2));
}

void TGuiGauge::DoDraw() {
  const TRect R = GetAbsoluteRect();
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  if (Bkgrnd.IsVisible()) {
    GuiCanvas->FillQuadColours(QuadFromRect(R), Bkgrnd.Corners(), Fx);
    GuiOutlineQuad(QuadFromRect(GuiShrinkRect(R, 1, 1)), GuiReverseColors(Bkgrnd.Corners()), DrawFx);
  }
  const int64_t Bar = BarWidth();
  // A Theta below MinValue of a normal range gives a negative length and is skipped here like an
  // empty bar.
  if (Selected.IsVisible() && Bar > 0) {
    // Working in double keeps sums near the integer limits from overflowing.
    const double L = static_cast<double>(1) + R.Left;
    const double Rt = L + static_cast<double>(Bar);
    GuiCanvas->FillQuadColours(QuadFromBounds(L, R.Top, Rt - L, static_cast<double>(R.Bottom) - R.Top), Selected.Corners(), Fx);
    // The right line sits on the bar's last column: from L = 1 and a length of 59 it falls at 59.
    // On a one-pixel bar both lines share a column, the left one drawn second.
    GuiCanvas->DrawLine(Vec2(Rt - 1, R.Top), Vec2(Rt - 1, R.Bottom), Selected.GetColor(2), Fx);
    GuiCanvas->DrawLine(Vec2(L, R.Top), Vec2(L, R.Bottom), Selected.GetColor(0), Fx);
  }
  if (ShowText) {
    // The text shows Theta as stored, not a percentage and not limited to the range: Caption
    // "Load" and 50 give "Load: 50".
    std::string T = std::to_string(Theta);
    if (!Caption.empty()) T = Caption + ": " + T;
    const TGuiFont& F = Enabled() ? Font : DisabledFont;
    if (TGfxFont* G = F.Resolve()) {
      const int64_t TW = RoundEven(G->TextWidth(T));
      const int64_t TH = RoundEven(G->TextHeight(T));
      const int64_t W = int64_t{R.Right} - R.Left;
      // Any alignment other than 1 (right) or 2 (centred) stays left. A 40-pixel text in a
      // 120-pixel gauge starts at 5, 75 or 40 respectively.
      int64_t X = int64_t{R.Left} + 5;
      if (Alignment == 2) X = R.Left + (W - TW) / 2;
      if (Alignment == 1) X = R.Right - TW - 5;
      const int64_t Y = R.Top + ((int64_t{R.Bottom} - R.Top) - TH) / 2;
      G->TextOutEx(T, static_cast<double>(X), static_cast<double>(Y), F.Color1, F.Color2,
                   static_cast<TDrawEffect>(GuiFxBlend));
    }
  }
  // Drawn last because the bar spans the full height and would otherwise cover the outline.
  if (Border.IsVisible()) GuiOutlineQuad(QuadFromRect(R), Border.Corners(), DrawFx);
}
