// Value types of all drawing and hit tests, their builders, the rectangle tests and the
// 256-step direction table. No state except the cosine table, filled once at start-up.
#pragma once

#include <cstdint>

// Colour word: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31.
using TColorWord = uint32_t;
// Blend code: byte 0 source factor, byte 1 destination factor, byte 2 operation.
using TDrawEffect = int32_t;

struct TVec2 {
  float X = 0.0f;
  float Y = 0.0f;
};

// Corners top-left, top-right, bottom-right, bottom-left when built from a rectangle.
struct TQuad {
  TVec2 P[4];
};

struct TCornerColors {
  TColorWord C[4] = {0, 0, 0, 0};
};

struct TPatternRef {
  int32_t Pattern = 0;
  int32_t X = 0, Y = 0, W = 0, H = 0;  // W or H below 1: the whole visible width or height
  uint8_t FlipV = 0;
  uint8_t FlipH = 0;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TPoint {
  int32_t X = 0, Y = 0;
};

TVec2 Vec2(double X, double Y);
TQuad QuadFromPoints(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
TQuad QuadFromRect(const TRect& R);
TQuad QuadFromBounds(double X, double Y, double W, double H);
TQuad QuadFromBoundsScaled(double X, double Y, double W, double H, double S);
TQuad QuadFromBoundsScaledXY(double X, double Y, double W, double H, double SX, double SY);
TQuad QuadFromBoundsCentreScaled(double X, double Y, double W, double H, double SX, double SY);
TQuad OffsetQuad(const TQuad& Q, const TVec2& D);
TQuad RotatedQuad(const TVec2& Origin, const TVec2& Size, const TVec2& Middle, double Angle, double Scale);
TQuad RotatedQuadXY(const TVec2& Origin, const TVec2& Size, const TVec2& Middle, double Angle, double ScaleX,
                    double ScaleY);
TQuad RotatedQuadCentred(const TVec2& Origin, const TVec2& Size, double Angle, double ScaleX, double ScaleY);

TColorWord PackColor(int32_t c0, int32_t c1, int32_t c2, int32_t c3);
TCornerColors CornerColorsRGBA(int32_t c0, int32_t c1, int32_t c2, int32_t c3);
TCornerColors CornerColorsOf(TColorWord Color);
TCornerColors CornerColors4(TColorWord c0, TColorWord c1, TColorWord c2, TColorWord c3);
TPatternRef PatternRefOf(int32_t Pattern);
void SplitColor(int32_t Value, uint8_t& b0, uint8_t& b1, uint8_t& b2);

bool RectContainsPoint(const TPoint& P, const TRect& R);
bool RectsOverlap(const TRect& A, const TRect& B);
bool QuadCornerInQuad(const TQuad& A, const TQuad& B);

void InitCosTables();
double TableCos(int32_t D);
double TableSin(int32_t D);

// Rounding of the game: halves go to the even neighbour; results saturate, NaN gives 0.
int32_t RoundEven(double v);
// Cut toward zero, saturating, NaN gives 0.
int32_t TruncSat(double v);
