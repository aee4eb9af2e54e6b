/*
 * Turns drawing calls into records that a test can read afterwards. Each drawing override gets a
 * new record from Add, which notes the kind, the effect and the current clipping, and then fills
 * in the geometry and colours it was given. Records stay in call order until Clear.
 */
#include "support/RecordingCanvas.h"

std::vector<TDrawCall> RecordingCanvas::OfKind(TDrawKind Kind) const {
  std::vector<TDrawCall> out;
  for (const TDrawCall& c : Calls)
    if (c.Kind == Kind) out.push_back(c);
  return out;
}

// The reference points into Calls, so it holds only until the next record is added; callers fill
// it in at once.
TDrawCall& RecordingCanvas::Add(TDrawKind Kind, TDrawEffect Effect) {
  TDrawCall& c = Calls.emplace_back();
  c.Kind = Kind;
  c.Effect = Effect;
  c.Clip = GetClipping();
  return c;
}

// The base class must still receive the rectangle, because Add asks GetClipping for the clipping
// in force.
void RecordingCanvas::SetClipping(const TRect& R) {
  ClipHistory.push_back(R);
  TGfxCanvas::SetClipping(R);
}

void RecordingCanvas::DrawPoint(float X, float Y, TColorWord Color, TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkPoint, Effect);
  c.Quad.P[0] = TVec2{X, Y};
  c.Colors = CornerColorsOf(Color);
}

void RecordingCanvas::DrawLine(const TVec2& A, const TVec2& B, TColorWord Color, TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkLine, Effect);
  c.Quad.P[0] = A;
  c.Quad.P[1] = B;
  c.Colors = CornerColorsOf(Color);
}

void RecordingCanvas::DrawLineFromPoints(const TVec2& A, const TVec2& B, TColorWord ColorA, TColorWord ColorB,
                                         TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkLineFromPoints, Effect);
  c.Quad.P[0] = A;
  c.Quad.P[1] = B;
  // The first two colours match the two ends in P[0] and P[1]; the other two repeat them in
  // reverse.
  c.Colors = CornerColors4(ColorA, ColorB, ColorB, ColorA);
}

void RecordingCanvas::FillQuadColours(const TQuad& Q, const TCornerColors& Colors, TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkFillQuad, Effect);
  c.Quad = Q;
  c.Colors = Colors;
}

void RecordingCanvas::FillTriangle(const TVec2& A, const TVec2& B, const TVec2& C, TColorWord CA, TColorWord CB,
                                   TColorWord CC, TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkFillTriangle, Effect);
  c.Quad.P[0] = A;
  c.Quad.P[1] = B;
  c.Quad.P[2] = C;
  // A triangle has three corners, so the fourth colour is a 0 that carries no meaning.
  c.Colors = CornerColors4(CA, CB, CC, 0);
}

void RecordingCanvas::OutlineQuad(const TQuad& Q, TColorWord Color, TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkOutlineQuad, Effect);
  c.Quad = Q;
  c.Colors = CornerColorsOf(Color);
}

void RecordingCanvas::DrawTexturedQuad(const TDXMultiTexture* Image, const TQuad& Q, TDrawEffect Effect,
                                       const TPatternRef& Ref, const TCornerColors& Colors) {
  TDrawCall& c = Add(TDrawKind::dkTexturedQuad, Effect);
  // Only the pointer is kept, so compare it freely, but the image must still exist if a test reads
  // through it.
  c.Image = Image;
  c.Quad = Q;
  c.Ref = Ref;
  c.Colors = Colors;
}

void RecordingCanvas::DrawCircle(const TVec2& C, float Radius, TColorWord Color, TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkCircle, Effect);
  c.Quad.P[0] = C;
  c.Radius = Radius;
  c.Colors = CornerColorsOf(Color);
}

void RecordingCanvas::FillDisc(const TVec2& C, float Radius, TColorWord Color, TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkDisc, Effect);
  c.Quad.P[0] = C;
  c.Radius = Radius;
  c.Colors = CornerColorsOf(Color);
}

void RecordingCanvas::FillDiscGradient(const TVec2& C, float Radius, const TCornerColors& Colors,
                                       TDrawEffect Effect) {
  TDrawCall& c = Add(TDrawKind::dkDiscGradient, Effect);
  c.Quad.P[0] = C;
  c.Radius = Radius;
  c.Colors = Colors;
}
