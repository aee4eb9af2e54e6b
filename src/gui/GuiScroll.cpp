/*
 * Draws a vertical scroll bar and turns mouse input into a Position between 0 and 1. The part
 * rectangles are recomputed from the current bounds and Position on each call, and drawing and hit
 * testing share them, so what is seen is what can be pressed. A left press sets the pressed and
 * dragged flags and the drag origin, moves use them, and the left release clears them. OnChange
 * reports the movement to the owner.
 */
#include "gui/GuiScroll.h"

#include <cstdlib>

#include "platform/GfxCanvas.h"

namespace {

bool HasAlpha(TColorWord C) { return (C >> 24) != 0; }

}  // namespace

TGuiScroll::TGuiScroll() {
  ButtonFill.SetColors(0xFFFFFFFF, 0xFFFCFCFC, 0xFFE6EBEC, 0xFFDEE5E6);
  TrackFill.SetColor(0xFFEBBCB3);
  // The button's four colours with the dark pair on top, so DrawFace gives a held part dark left
  // and top edges and it looks sunken.
  PressedFill.SetColors(0xFFDEE5E6, 0xFFE6EBEC, 0xFFFFFFFF, 0xFFFCFCFC);
  SetBoundsValue(2, 16);
  SetBoundsValue(3, 100);
}

double TGuiScroll::ClampPosition(double P) {
  if (P >= 1.0) P = 1.0;
  if (!(P > 0.0)) P = 0.0;
  return P;
}

TRect TGuiScroll::UpButtonRect() const {
  const TRect R = GetAbsoluteRect();
  const int32_t S = Side();
  const int32_t L = GuiWrapAdd(R.Left, 1), T = GuiWrapAdd(R.Top, 1);
  return TRect{L, T, GuiWrapAdd(L, S), GuiWrapAdd(T, S)};
}

TRect TGuiScroll::DownButtonRect() const {
  const TRect R = GetAbsoluteRect();
  const int32_t S = Side();
  const int32_t L = GuiWrapAdd(R.Left, 1), B = GuiWrapSub(R.Bottom, 1);
  return TRect{L, GuiWrapSub(B, S), GuiWrapAdd(L, S), B};
}

// Full width, unlike the buttons and thumb, which sit one pixel inside the bar's left edge. It
// starts and ends where the two buttons do.
TRect TGuiScroll::TrackRect() const {
  const TRect R = GetAbsoluteRect();
  const int32_t S = Side();
  return TRect{R.Left, GuiWrapAdd(R.Top, GuiWrapAdd(S, 1)), R.Right, GuiWrapSub(R.Bottom, GuiWrapAdd(S, 1))};
}

// Three squares (two buttons and the thumb) and four one-pixel gaps are taken off the height. A
// bar 16 wide and 100 high has Side 14 and a travel of 100 - 46 = 54. The sum is done in 64 bits
// so that it cannot overflow.
int32_t TGuiScroll::Travel() const { return static_cast<int32_t>(int64_t{Height()} - (int64_t{3} * Side() + 4)); }

TRect TGuiScroll::ThumbRect() const {
  const TRect R = GetAbsoluteRect();
  const int32_t S = Side();
  const int32_t L = GuiWrapAdd(R.Left, 1);
  // At Position 0 the thumb rests one pixel below the up button. With Side 14, travel 54 and
  // Position 0.5 its top is 16 + 27 = 43 below the bar's top.
  const int32_t Top = GuiWrapAdd(GuiWrapAdd(R.Top, GuiWrapAdd(S, 2)), RoundEven(Travel() * Position));
  return TRect{L, Top, GuiWrapAdd(L, S), GuiWrapAdd(Top, S)};
}

void TGuiScroll::DrawFace(const TRect& Part, bool Pressed) {
  const TGuiFill& F = Pressed ? PressedFill : ButtonFill;
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  GuiCanvas->FillQuadColours(QuadFromRect(Part), F.Corners(), Fx);
  const float L = static_cast<float>(Part.Left), T = static_cast<float>(Part.Top);
  // The right and bottom lines are drawn on the last pixel inside the part, hence the - 1.
  const float Rt = static_cast<float>(Part.Right) - 1, B = static_cast<float>(Part.Bottom) - 1;
  const TColorWord Light = F.GetColor(0), Dark = F.GetColor(2);
  GuiCanvas->DrawLineFromPoints(TVec2{L, T}, TVec2{L, B}, Light, Light, Fx);
  GuiCanvas->DrawLineFromPoints(TVec2{L, T}, TVec2{Rt, T}, Light, Light, Fx);
  GuiCanvas->DrawLineFromPoints(TVec2{L + 1, B}, TVec2{Rt, B}, Dark, Dark, Fx);
  GuiCanvas->DrawLineFromPoints(TVec2{Rt, T + 1}, TVec2{Rt, B}, Dark, Dark, Fx);
}

void TGuiScroll::DoDraw() {
  const TRect R = GetAbsoluteRect();
  const auto Fx = static_cast<TDrawEffect>(DrawFx);
  const bool Outline = HasAlpha(BorderColor);
  if (Outline) GuiCanvas->OutlineQuad(QuadFromRect(R), BorderColor, Fx);
  const TRect Track = TrackRect();
  if (TrackFill.IsVisible()) GuiCanvas->FillQuadColours(QuadFromRect(Track), TrackFill.Corners(), Fx);
  if (Outline) GuiCanvas->OutlineQuad(QuadFromRect(Track), BorderColor, Fx);
  const TCornerColors Arrow = CornerColorsOf(ArrowColor);
  auto Square = [&](double X, double Y, int32_t Side) {
    GuiCanvas->FillQuadColours(QuadFromBounds(X, Y, Side, Side), Arrow, Fx);
  };
  if (ButtonFill.IsVisible()) {
    TRect U = UpButtonRect();
    DrawFace(U, UpPressed);
    // Only the arrow moves by a pixel; the face has already been drawn at its unshifted place.
    if (UpPressed) U = GuiOffsetRect(U, TPoint{1, 1});
    // Arrow geometry in reals: the corners come from file bounds and may lie anywhere.
    double L = U.Left, T = U.Top, Rt = U.Right, B = U.Bottom;
    // For W = 14 these are 7, 4 and 2: the arrow head spans rows 2 to 7 and its stem is a 4-pixel
    // square starting at column 5.
    int32_t W = GuiWrapSub(U.Right, U.Left), H2 = W / 2, W3 = W / 3, W6 = W / 6;
    GuiCanvas->FillTriangle(Vec2(L + W6, T + H2), Vec2(L + H2, T + W6), Vec2(Rt - W6, T + H2), ArrowColor,
                            ArrowColor, ArrowColor, Fx);
    Square(L + (int64_t{W} - W3) / 2, T + H2, W3);

    TRect D = DownButtonRect();
    DrawFace(D, DownPressed);
    if (DownPressed) D = GuiOffsetRect(D, TPoint{1, 1});
    L = D.Left, T = D.Top, Rt = D.Right, B = D.Bottom;
    W = GuiWrapSub(D.Right, D.Left), H2 = W / 2, W3 = W / 3, W6 = W / 6;
    GuiCanvas->FillTriangle(Vec2(Rt - W6 - 1, T + H2), Vec2(L + H2, B - W6 - 1), Vec2(L + W6 + 1, T + H2), ArrowColor,
                            ArrowColor, ArrowColor, Fx);
    // The stem ends where the head begins: with W = 14 it starts at row 3 and is 4 high, reaching
    // row 7.
    Square(L + (int64_t{W} - W3) / 2, T + W3 - 1, W3);
  }
  const TRect Thumb = ThumbRect();
  if (ButtonFill.IsVisible()) DrawFace(Thumb, ThumbDragged);
  // Negative amounts grow the rectangle, so the outline surrounds the thumb by one pixel. It is
  // drawn even when ButtonFill is hidden.
  if (Outline) GuiCanvas->OutlineQuad(QuadFromRect(GuiShrinkRect(Thumb, -1, -1)), BorderColor, Fx);
}

void TGuiScroll::DoMouseEvent(const TPoint& P, TGuiMouseEventKind Kind, TGuiMouseButton Button, TGuiShift) {
  if (Kind == meMouseDown && Button == gbLeft) {
    const TRect Thumb = ThumbRect();
    UpPressed = RectContainsPoint(P, UpButtonRect());
    DownPressed = RectContainsPoint(P, DownButtonRect());
    ThumbDragged = RectContainsPoint(P, Thumb);
    // Kept so that a press which clamping cancels, such as the up button at 0.0, raises no
    // OnChange.
    const double Old = Position;
    if (UpPressed) Position -= SmallStep;
    if (DownPressed) Position += SmallStep;
    if (RectContainsPoint(P, TrackRect()) && !ThumbDragged) {
      if (P.Y > Thumb.Bottom) Position += LargeStep;
      if (P.Y < Thumb.Top) Position -= LargeStep;
    }
    Position = ClampPosition(Position);
    // Saved after the step and the clamp, so a drag starts from the position in force once the
    // press was handled.
    DragStart = P;
    DragPosition = Position;
    if (Position != Old && OnChange) OnChange(this);
  } else if (Kind == meMouseMove && ThumbDragged) {
    // Straying four bar widths or more sideways (64 pixels for a width of 16) puts the thumb back
    // where the drag began; coming closer resumes the drag.
    if (std::llabs(int64_t{P.X} - DragStart.X) < int64_t{4} * Width()) {
      // A bar with no travel has nowhere to move the thumb to.
      const int32_t V = Travel();
      // Measured from the press point rather than the last move, so rounding does not build up.
      // With a travel of 54, dragging down 27 pixels adds 0.5.
      if (V > 0) Position = ClampPosition(DragPosition + (static_cast<double>(P.Y) - DragStart.Y) / V);
    } else {
      Position = DragPosition;
    }
    if (OnChange) OnChange(this);
  } else if (Kind == meMouseUp && Button == gbLeft) {
    UpPressed = DownPressed = ThumbDragged = false;
  }
}
