/*
 * Pins the geometry helpers to worked numbers: hit tests, quad builders, colour packing, the
 * direction table and the conversion of doubles to integers. The cases sit on the boundaries,
 * where an inclusive test turns strict or a half rounds up instead of to even. Quads built from
 * rectangles list their corners clockwise from the top left with Y growing downwards, and
 * ExpectQuad compares them in that order. The tests share no state and can run in any order.
 */
#include "world/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Takes exactly eight numbers, X then Y for each corner; a shorter list would be read past its
// end. The comparison allows for float rounding.
void ExpectQuad(const TQuad& Q, std::initializer_list<float> xy) {
  auto it = xy.begin();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(Q.P[i].X, *it++) << "corner " << i;
    EXPECT_FLOAT_EQ(Q.P[i].Y, *it++) << "corner " << i;
  }
}

TEST(GeometryTest, RectContainsPointIsInclusiveOnEverySide) {
  // Left, top, right, bottom: (30, 40) is still inside and (31, 30) is out.
  const TRect r{10, 20, 30, 40};
  const struct {
    TPoint P;
    bool In;
  } cases[] = {{{10, 20}, true}, {{30, 40}, true}, {{30, 20}, true}, {{10, 40}, true}, {{20, 30}, true},
               {{31, 30}, false}, {{20, 41}, false}, {{9, 30}, false}, {{20, 19}, false}};
  for (const auto& c : cases) EXPECT_EQ(RectContainsPoint(c.P, r), c.In) << c.P.X << "," << c.P.Y;
}

TEST(GeometryTest, RectsOverlapIsStrict) {
  // Rectangles that only share an edge or a corner don't overlap: one starting at x = 10 misses,
  // one starting at 9 hits. Each pair is tried both ways round, so the answer must not depend on
  // the order.
  const TRect a{0, 0, 10, 10};
  const struct {
    TRect B;
    bool Overlap;
  } cases[] = {{{10, 0, 20, 10}, false}, {{9, 0, 20, 10}, true}, {{0, 10, 10, 20}, false},
               {{-10, -10, 0, 0}, false}, {{2, 2, 3, 3}, true}, {{-5, 9, 15, 12}, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(RectsOverlap(a, c.B), c.Overlap) << c.B.Left << "," << c.B.Top;
    EXPECT_EQ(RectsOverlap(c.B, a), c.Overlap);
  }
}

// Asks whether a corner of the second quad lies in the first, so swapping the arguments can change
// the answer.
TEST(GeometryTest, QuadCornerInQuadIsOneSided) {
  const TQuad large = QuadFromBounds(0, 0, 100, 100);
  const TQuad small = QuadFromBounds(40, 40, 10, 10);
  EXPECT_TRUE(QuadCornerInQuad(large, small));
  EXPECT_FALSE(QuadCornerInQuad(small, large));
  // A cross: no corner of either lies in the other.
  const TQuad wide = QuadFromBounds(0, 40, 100, 20);
  // The two cross in the square from (40, 40) to (60, 60), so a false result in both directions
  // doesn't prove that quads are apart.
  const TQuad tall = QuadFromBounds(40, 0, 20, 100);
  EXPECT_FALSE(QuadCornerInQuad(wide, tall));
  EXPECT_FALSE(QuadCornerInQuad(tall, wide));
  // On the border counts, and a rotated rectangle works as well.
  EXPECT_TRUE(QuadCornerInQuad(large, QuadFromBounds(100, 100, 5, 5)));
  // Turned by 45 degrees, the square reaches about 14.14 from its centre along each axis. Inside,
  // the X and Y distances add up to at most that: (49, 49) gives 2 and is in, (58, 58) gives 16
  // and is out, though the unturned square would hold it.
  const TQuad diamond = RotatedQuadCentred(Vec2(50, 50), Vec2(20, 20), 3.14159265358979 / 4, 1, 1);
  EXPECT_TRUE(QuadCornerInQuad(diamond, QuadFromBounds(49, 49, 30, 30)));
  EXPECT_FALSE(QuadCornerInQuad(diamond, QuadFromBounds(58, 58, 30, 30)));
}

TEST(GeometryTest, Builders) {
  ExpectQuad(QuadFromRect(TRect{1, 2, 3, 4}), {1, 2, 3, 2, 3, 4, 1, 4});
  ExpectQuad(QuadFromPoints(1, 2, 3, 4, 5, 6, 7, 8), {1, 2, 3, 4, 5, 6, 7, 8});
  ExpectQuad(QuadFromBounds(10, 20, 5, 6), {10, 20, 15, 20, 15, 26, 10, 26});
  // W*S = 2.5 and H*S = 3.5: halves to even.
  ExpectQuad(QuadFromBoundsScaled(0, 0, 5, 7, 0.5), {0, 0, 2, 0, 2, 4, 0, 4});
  // Each axis is rounded by itself: 2.5 becomes 2 and 3.5 becomes 4.
  ExpectQuad(QuadFromBoundsScaledXY(0, 0, 10, 10, 0.25, 0.35), {0, 0, 2, 0, 2, 4, 0, 4});
  ExpectQuad(QuadFromBoundsCentreScaled(10, 10, 20, 20, 1, 1), {10, 10, 30, 10, 30, 30, 10, 30});
  // The centre (20, 20) stays put while the size halves to 10, hence 15 to 25.
  ExpectQuad(QuadFromBoundsCentreScaled(10, 10, 20, 20, 0.5, 0.5), {15, 15, 25, 15, 25, 25, 15, 25});
  // The fraction in the position survives, so this builder must not snap corners to whole pixels.
  ExpectQuad(QuadFromBoundsCentreScaled(0.25, 0, 3, 3, 1, 1), {0.25f, 0, 3.25f, 0, 3.25f, 3, 0.25f, 3});
  ExpectQuad(OffsetQuad(QuadFromBounds(0, 0, 1, 1), Vec2(-2, 3)), {-2, 3, -1, 3, -1, 4, -2, 4});
  const TVec2 v = Vec2(0.1, 1e300);
  EXPECT_EQ(v.X, 0.1f);
  EXPECT_TRUE(std::isinf(v.Y)) << "stored to single precision";
}

TEST(GeometryTest, RotatedQuads) {
  ExpectQuad(RotatedQuadCentred(Vec2(100, 50), Vec2(20, 10), 0, 1, 1), {90, 45, 110, 45, 110, 55, 90, 55});
  // A quarter turn is clockwise on the screen: the top-left corner goes to the top-right.
  const TQuad q = RotatedQuad(Vec2(0, 0), Vec2(2, 2), Vec2(1, 1), 3.14159265358979323846 / 2, 1);
  // Middle (1, 1) is placed on (0, 0), so the top-left corner starts at (-1, -1) and turns to (1,
  // -1). The tolerance is needed because the cosine of a quarter turn isn't exactly zero in
  // doubles.
  EXPECT_NEAR(q.P[0].X, 1, 1e-6);
  EXPECT_NEAR(q.P[0].Y, -1, 1e-6);
  // Scales apply before the turn, about Middle.
  ExpectQuad(RotatedQuadXY(Vec2(10, 10), Vec2(4, 2), Vec2(0, 0), 0, 2, 3), {10, 10, 18, 10, 18, 16, 10, 16});
}

TEST(GeometryTest, ColourWordsAndPatternRefs) {
  // A channel above 255 spills into the next one, so callers must keep the values in range. The
  // first channel is the lowest byte.
  EXPECT_EQ(PackColor(256, 0, 0, 0), 256u) << "channels are not masked";
  EXPECT_EQ(PackColor(0x11, 0x22, 0x33, 0x44), 0x44332211u);
  const TCornerColors c = CornerColorsRGBA(1, 2, 3, 4);
  for (TColorWord w : c.C) EXPECT_EQ(w, 0x04030201u);
  const TCornerColors four = CornerColors4(1, 2, 3, 4);
  EXPECT_EQ(four.C[3], 4u);
  EXPECT_EQ(CornerColorsOf(7).C[2], 7u);
  const TPatternRef r = PatternRefOf(9);
  EXPECT_EQ(r.Pattern, 9);
  EXPECT_EQ(r.W, 0);
  EXPECT_EQ(r.FlipH, 0);
  uint8_t s, d, o;
  // The bytes come out from the lowest up: 04 to s, 05 to d and 03 to o. The top byte, 7F, goes
  // nowhere.
  SplitColor(0x7F030504, s, d, o);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(d, 5);
  EXPECT_EQ(o, 3);
}

// A full turn is 256 steps, so 64 is a quarter. Indexes wrap in both directions: 261 reads as 5
// and -1 as 255.
TEST(GeometryTest, DirectionTable) {
  EXPECT_DOUBLE_EQ(TableCos(0), 1.0);
  EXPECT_DOUBLE_EQ(TableSin(64), 1.0);
  EXPECT_DOUBLE_EQ(TableCos(128), -1.0);
  EXPECT_DOUBLE_EQ(TableSin(192), -1.0);
  EXPECT_EQ(TableCos(256 + 5), TableCos(5));
  EXPECT_EQ(TableCos(-1), TableCos(255));
  for (int d = 0; d < 256; ++d) {
    EXPECT_NEAR(TableSin(d), std::sin(2 * 3.14159265358979323846 * d / 256), 1e-12) << d;
    EXPECT_NEAR(TableCos(d), std::cos(2 * 3.14159265358979323846 * d / 256), 1e-12) << d;
  }
}

// A plain cast of NaN or of a value beyond the int32_t range is undefined in C++, so both helpers
// must catch these first: NaN gives 0, and 1e12 the largest int32_t.
TEST(GeometryTest, RoundingSaturatesAndSendsHalvesToEven) {
  const struct {
    double V;
    int32_t Round, Trunc;
  } cases[] = {{0.5, 0, 0},
               {1.5, 2, 1},
               {2.5, 2, 2},
               {-0.5, 0, 0},
               {-1.5, -2, -1},
               {-2.7, -3, -2},
               {1e12, INT32_MAX, INT32_MAX},
               {-1e12, INT32_MIN, INT32_MIN},
               {std::numeric_limits<double>::quiet_NaN(), 0, 0},
               {std::numeric_limits<double>::infinity(), INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundEven(c.V), c.Round) << c.V;
    EXPECT_EQ(TruncSat(c.V), c.Trunc) << c.V;
  }
}

}  // namespace
