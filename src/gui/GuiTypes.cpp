/*
 * Implements the value types and helpers that widgets share. Fonts and fills are read from a
 * stream into a temporary and assigned only once complete, so a failed read changes nothing. Font
 * styles borrow a shared font through the global pointers, which may be null. Rectangle helpers
 * work on corner coordinates and do not normalise their results.
 */
#include "gui/GuiTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets/GfxFont.h"
#include "assets/Stream.h"
#include "platform/GfxCanvas.h"

TGfxCanvas* GuiCanvas = nullptr;
TGfxImages* GuiImages = nullptr;
TGfxFonts* GuiFonts = nullptr;
TGfxDevice* GuiDevice = nullptr;

TGfxFont* TGuiFont::Resolve() const {
  if (GuiFonts == nullptr || GuiCanvas == nullptr) return nullptr;
  if (FontIndex < 0 || FontIndex >= GuiFonts->Count()) return nullptr;
  TGfxFont* F = GuiFonts->Items(FontIndex);
  if (F == nullptr) return nullptr;
  // This changes the shared font object, so two styles with the same FontIndex overwrite each
  // other's settings; the result is good only until the next Resolve.
  F->Scale = Scale;
  F->Style = Effects;
  F->Interleave = Spacing;
  return F;
}

void TGuiFont::TextOut(const std::string& Text, double X, double Y) const {
  if (TGfxFont* F = Resolve()) F->TextOutEx(Text, X, Y, Color1, Color2, static_cast<int32_t>(GuiFxBlend));
}

bool TGuiFont::ReadFromStream(TStream& S) {
  TGuiFont V;
  // Fields are read in wire order: three 4-byte values, an 8-byte scale, one byte of effects and
  // an 8-byte spacing, 29 bytes in all.
  if (!ReadStreamInteger(S, V.FontIndex) || !ReadStreamLongword(S, V.Color1) || !ReadStreamLongword(S, V.Color2) ||
      !ReadStreamDouble(S, V.Scale) || !ReadStreamByte(S, V.Effects) || !ReadStreamDouble(S, V.Spacing))
    return false;
  // Scale and spacing end up in pixel arithmetic; a NaN or infinity there has no meaning.
  if (!std::isfinite(V.Scale) || !std::isfinite(V.Spacing)) return false;
  *this = V;
  return true;
}

// An index outside 0 to 3 gives 0, a colour with zero alpha, instead of reading past the array.
TColorWord TGuiFill::GetColor(int32_t Index) const { return Index >= 0 && Index <= 3 ? Colors[Index] : 0; }

void TGuiFill::SetColor(TColorWord Color) { SetColors(Color, Color, Color, Color); }

void TGuiFill::SetColors(TColorWord C0, TColorWord C1, TColorWord C2, TColorWord C3) {
  Colors[0] = C0;
  Colors[1] = C1;
  Colors[2] = C2;
  Colors[3] = C3;
}

TCornerColors TGuiFill::Corners() const { return CornerColors4(Colors[0], Colors[1], Colors[2], Colors[3]); }

bool TGuiFill::ReadFromStream(TStream& S) {
  TGuiFill V;
  for (TColorWord& C : V.Colors)
    if (!ReadStreamLongword(S, C)) return false;
  if (!ReadStreamByte(S, V.Visible)) return false;
  *this = V;
  return true;
}

TGuiMouseButton GuiMouseButton(int32_t Button) {
  switch (Button) {
    case 0: return gbLeft;
    case 1: return gbRight;
    case 2: return gbMiddle;
    default: return gbNone;
  }
}

// Rectangles that do not meet give inverted edges: spans 0 to 10 and 20 to 30 yield Left 20 and
// Right 10, which GuiRectEmpty reports as empty.
TRect GuiIntersectRect(const TRect& A, const TRect& B) {
  return TRect{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
               std::min(A.Bottom, B.Bottom)};
}

TRect GuiOffsetRect(const TRect& R, const TPoint& P) {
  return TRect{GuiWrapAdd(R.Left, P.X), GuiWrapAdd(R.Top, P.Y), GuiWrapAdd(R.Right, P.X), GuiWrapAdd(R.Bottom, P.Y)};
}

// With corners ordered clockwise from the top left, this swaps top and bottom on each side,
// turning a raised bevel's vertical shading over.
TCornerColors GuiReverseColors(const TCornerColors& C) { return CornerColors4(C.C[3], C.C[2], C.C[1], C.C[0]); }

TQuad GuiInnerFloatRect(const TRect& R) {
  // Subtracted as doubles, since extreme file coordinates could overflow 32 bits. A rectangle less
  // than 2 pixels wide or high gives a negative size.
  const double W = static_cast<double>(R.Right) - R.Left;
  const double H = static_cast<double>(R.Bottom) - R.Top;
  return QuadFromBounds(static_cast<double>(R.Left) + 1, static_cast<double>(R.Top) + 1, W - 2, H - 2);
}

bool GuiPointInRect(const TPoint& P, const TRect& R) {
  // Because both ends count, a rectangle from 0 to 10 accepts 11 columns, and two rectangles
  // sharing an edge both contain the points on it.
  return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

// Moves each side inwards, so the width drops by twice DX; negative amounts enlarge the rectangle.
TRect GuiShrinkRect(const TRect& R, int32_t DX, int32_t DY) {
  return TRect{GuiWrapAdd(R.Left, DX), GuiWrapAdd(R.Top, DY), GuiWrapSub(R.Right, DX), GuiWrapSub(R.Bottom, DY)};
}

bool GuiRectEmpty(const TRect& R) { return R.Top >= R.Bottom || R.Left >= R.Right; }

void GuiOutlineQuad(const TQuad& Q, const TCornerColors& Colors, uint32_t Effect) {
  if (GuiCanvas == nullptr) return;
  const auto Fx = static_cast<TDrawEffect>(Effect);
  const TColorWord* C = Colors.C;
  // Equal corners need no shading, so a single canvas call draws the whole outline.
  if (C[0] == C[1] && C[1] == C[2] && C[2] == C[3]) {
    GuiCanvas->OutlineQuad(Q, C[0], Fx);
    return;
  }
  // The same pixels as the one-colour outline (right and bottom edges one pixel in), each edge
  // shaded from the colour of the corner it starts at to the one it ends at.
  const float L = Q.P[0].X, T = Q.P[0].Y, R = Q.P[2].X - 1, B = Q.P[2].Y - 1;
  // The edges run clockwise, each starting at the corner where the previous one ended, so the
  // colours meet at the corners. For a quad from 0 to 10 the right edge lies at 9.
  GuiCanvas->DrawLineFromPoints(TVec2{L, T}, TVec2{R, T}, C[0], C[1], Fx);
  GuiCanvas->DrawLineFromPoints(TVec2{R, T}, TVec2{R, B}, C[1], C[2], Fx);
  GuiCanvas->DrawLineFromPoints(TVec2{R, B}, TVec2{L, B}, C[2], C[3], Fx);
  GuiCanvas->DrawLineFromPoints(TVec2{L, B}, TVec2{L, T}, C[3], C[0], Fx);
}
