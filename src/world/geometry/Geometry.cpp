/*
 * Number, quad, colour and direction helpers for placing and testing sprites. Quads are built
 * corner by corner round the outline, from top left through top right and bottom right to bottom
 * left, and the containment test relies on that circular order. Arithmetic runs in double and is
 * narrowed to float when stored. Directions are looked up in one cosine table, filled during
 * static initialisation, which serves the sine as well.
 */
#include "world/geometry/Geometry.h"

#include <cmath>
#include <limits>

namespace {

double gCosTable[256];

float F(double v) { return static_cast<float>(v); }

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN gives 0 and values out of
// range stop at the int32 limits, because casting them directly would be undefined.
int32_t RoundEven(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);  // default rounding mode: halves to even
  if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

// Drops the fraction towards zero, so -1.7 gives -1, with the same handling of NaN and range as
// RoundEven.
int32_t TruncSat(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

TVec2 Vec2(double X, double Y) { return TVec2{F(X), F(Y)}; }

TQuad QuadFromPoints(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  return TQuad{{Vec2(x1, y1), Vec2(x2, y2), Vec2(x3, y3), Vec2(x4, y4)}};
}

TQuad QuadFromRect(const TRect& R) {
  return QuadFromPoints(R.Left, R.Top, R.Right, R.Top, R.Right, R.Bottom, R.Left, R.Bottom);
}

TQuad QuadFromBounds(double X, double Y, double W, double H) {
  return QuadFromPoints(X, Y, X + W, Y, X + W, Y + H, X, Y + H);
}

// Only the size is rounded; X and Y keep their fractions. A width of 5 at scale 0.5 is 2.5 and
// becomes 2.
TQuad QuadFromBoundsScaled(double X, double Y, double W, double H, double S) {
  return QuadFromBounds(X, Y, RoundEven(W * S), RoundEven(H * S));
}

TQuad QuadFromBoundsScaledXY(double X, double Y, double W, double H, double SX, double SY) {
  return QuadFromBounds(X, Y, RoundEven(W * SX), RoundEven(H * SY));
}

TQuad QuadFromBoundsCentreScaled(double X, double Y, double W, double H, double SX, double SY) {
  // At scale 1 the size is passed on unrounded, so a fractional width survives here but not below.
  if (SX == 1.0 && SY == 1.0) return QuadFromBounds(X, Y, W, H);
  const double W2 = W * SX;
  const double H2 = H * SY;
  // Shift and size are rounded separately. For X 100, width 10 and scale 0.5, the shift of 2.5
  // becomes 2, so the quad runs from 102 to 107.
  return QuadFromBounds(X + RoundEven((W - W2) * 0.5), Y + RoundEven((H - H2) * 0.5), RoundEven(W2), RoundEven(H2));
}

TQuad OffsetQuad(const TQuad& Q, const TVec2& D) {
  TQuad R = Q;
  for (auto& p : R.P) {
    p.X = F(double(p.X) + D.X);
    p.Y = F(double(p.Y) + D.Y);
  }
  return R;
}

// Middle is the pivot inside the unscaled box, and it lands on Origin. Scaling comes before
// turning, so it follows the box's own axes. With Y pointing down, a positive Angle in radians
// turns clockwise.
TQuad RotatedQuadXY(const TVec2& Origin, const TVec2& Size, const TVec2& Middle, double Angle, double ScaleX,
                    double ScaleY) {
  TQuad Q = QuadFromBounds(-double(Middle.X), -double(Middle.Y), Size.X, Size.Y);
  const double c = std::cos(Angle);
  const double s = std::sin(Angle);
  for (auto& p : Q.P) {
    const float x = F(p.X * ScaleX);
    const float y = F(p.Y * ScaleY);
    const double xr = x * c - y * s;
    const double yr = y * c + x * s;
    p.X = F(xr + Origin.X);
    p.Y = F(yr + Origin.Y);
  }
  return Q;
}

TQuad RotatedQuad(const TVec2& Origin, const TVec2& Size, const TVec2& Middle, double Angle, double Scale) {
  return RotatedQuadXY(Origin, Size, Middle, Angle, Scale, Scale);
}

TQuad RotatedQuadCentred(const TVec2& Origin, const TVec2& Size, double Angle, double ScaleX, double ScaleY) {
  return RotatedQuadXY(Origin, Size, Vec2(Size.X * 0.5, Size.Y * 0.5), Angle, ScaleX, ScaleY);
}

TColorWord PackColor(int32_t c0, int32_t c1, int32_t c2, int32_t c3) {
  // Deliberately unmasked: excess bits of one channel carry into the next.
  return static_cast<uint32_t>(c0) | (static_cast<uint32_t>(c1) << 8) | (static_cast<uint32_t>(c2) << 16) |
         (static_cast<uint32_t>(c3) << 24);
}

TCornerColors CornerColorsRGBA(int32_t c0, int32_t c1, int32_t c2, int32_t c3) {
  return CornerColorsOf(PackColor(c0, c1, c2, c3));
}

TCornerColors CornerColorsOf(TColorWord Color) { return TCornerColors{{Color, Color, Color, Color}}; }

TCornerColors CornerColors4(TColorWord c0, TColorWord c1, TColorWord c2, TColorWord c3) {
  return TCornerColors{{c0, c1, c2, c3}};
}

TPatternRef PatternRefOf(int32_t Pattern) {
  TPatternRef r;
  r.Pattern = Pattern;
  return r;
}

// Lowest byte first, matching PackColor's order; the top byte is dropped. 0x44332211 gives 0x11,
// 0x22, 0x33.
void SplitColor(int32_t Value, uint8_t& b0, uint8_t& b1, uint8_t& b2) {
  const uint32_t v = static_cast<uint32_t>(Value);
  b0 = static_cast<uint8_t>(v & 0xFF);
  b1 = static_cast<uint8_t>((v >> 8) & 0xFF);
  b2 = static_cast<uint8_t>((v >> 16) & 0xFF);
}

// All four edges count as inside, unlike in RectsOverlap.
bool RectContainsPoint(const TPoint& P, const TRect& R) {
  return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

// Touching edges do not overlap: 0..10 and 10..20 stay apart.
bool RectsOverlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && A.Right > B.Left && A.Top < B.Bottom && A.Bottom > B.Top;
}

// Asks whether a corner of B lies in A, not the reverse, so swapping the arguments can change the
// answer. For each corner of A, the dot product with the following side tells whether P lies on
// the inner side, which describes the inside exactly when A is a rectangle. In a square 0..10, P
// (5,5) gives 50 for the first corner. Points on an edge count as inside.
bool QuadCornerInQuad(const TQuad& A, const TQuad& B) {
  for (const TVec2& P : B.P) {
    bool inside = true;
    for (int i = 0; i < 4 && inside; ++i) {
      const TVec2& a0 = A.P[i];
      const TVec2& a1 = A.P[(i + 1) % 4];
      const TVec2& a2 = A.P[(i + 2) % 4];
      // Differences in double, the dot product rounded to single before the comparison.
      const float dot = F((double(a2.X) - a1.X) * (double(P.X) - a0.X) + (double(a2.Y) - a1.Y) * (double(P.Y) - a0.Y));
      inside = dot >= 0.0f;
    }
    if (inside) return true;
  }
  return false;
}

void InitCosTables() {
  const long double pi = 3.141592653589793238462643383279502884L;
  for (int i = 0; i < 256; ++i) gCosTable[i] = static_cast<double>(std::cos((i / 256.0L) * 2.0L * pi));
}

namespace {
// The table is filled with the module, before any sprite can ask for a direction.
const bool gCosTableReady = (InitCosTables(), true);
}  // namespace

// The mask wraps any direction into one turn, negatives too: -64 becomes 192.
double TableCos(int32_t D) { return gCosTable[static_cast<uint32_t>(D) & 255u]; }

// Sine is cosine a quarter turn earlier, and adding 192 equals subtracting 64 modulo 256:
// direction 64 reads entry 0, which is 1.
double TableSin(int32_t D) { return gCosTable[(static_cast<uint32_t>(D) + 192u) & 255u]; }
