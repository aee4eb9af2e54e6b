/*
 * Cuts triangle meshes to the 800 x 600 rectangle and checks what is left by its area, its
 * vertices and the values carried to the new corners. Comparing areas leaves CutMeshToRect free to
 * choose how it splits the remaining shape into triangles.
 */
#include "platform/MeshCut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The area of the cut mesh's triangles.
double Area(const TCutMesh& M) {
  // Half the absolute cross product of two sides, so the winding does not matter. The sides are
  // computed in double to keep precision, and triangles that overlap would be counted twice and
  // show as too much area.
  double a = 0;
  for (size_t t = 0; t + 2 < M.Indices.size(); t += 3) {
    const TVec2 p = M.P[size_t(M.Indices[t])], q = M.P[size_t(M.Indices[t + 1])], r = M.P[size_t(M.Indices[t + 2])];
    a += std::fabs((double(q.X) - p.X) * (double(r.Y) - p.Y) - (double(q.Y) - p.Y) * (double(r.X) - p.X)) / 2;
  }
  return a;
}

struct TCutCase {
  const char* Name;
  TVec2 A, B, C;
  double Area;  // inside the 800 x 600 rectangle
  int Vertices;  // -1: not counted
};

// The triangle past the right edge has the area 200 * 200 / 2 = 20000. Its slanted side meets x =
// 800 at y = 200, so the part cut off is 100 * 100 / 2 = 5000. The sliver is so long that it is
// almost 1 high across the whole width, hence 800.
TEST(MeshCut, KeepsThePartInsideTheRectangle) {
  const TCutCase cases[] = {
      {"inside, untouched", Vec2(10, 10), Vec2(110, 10), Vec2(10, 110), 5000, 3},
      {"outside", Vec2(-300, -300), Vec2(-100, -300), Vec2(-300, -100), 0, 0},
      {"one corner past the right edge", Vec2(700, 100), Vec2(900, 100), Vec2(700, 300), 20000 - 5000, 4},
      {"far out on every side", Vec2(-1e7, -1e7), Vec2(3e7, -1e7), Vec2(-1e7, 3e7), 480000, 4},
      {"a sliver along the top edge", Vec2(-1e9, 0), Vec2(1e9, 0), Vec2(400, 1), 800, -1},
  };
  const std::vector<TColorWord> colours(3, 0xFFFFFFFFu);
  const int idx[3] = {0, 1, 2};
  for (const TCutCase& c : cases) {
    const TVec2 p[3] = {c.A, c.B, c.C};
    TCutMesh m;
    CutMeshToRect(p, colours.data(), nullptr, idx, 3, 0, 0, 800, 600, m);
    EXPECT_NEAR(Area(m), c.Area, 0.5) << c.Name;
    if (c.Vertices >= 0) {
      EXPECT_EQ(static_cast<int>(m.P.size()), c.Vertices) << c.Name;
    }
    EXPECT_TRUE(m.UV.empty()) << c.Name;
    for (const TVec2& v : m.P) {
      EXPECT_TRUE(v.X >= 0 && v.X <= 800 && v.Y >= 0 && v.Y <= 600) << c.Name << ": " << v.X << "," << v.Y;
    }
  }
}

// Red is the low byte of the colour word. Halfway, 255 becomes 127.5, which rounds to 128 or 0x80
// in both the red and the blue byte.
TEST(MeshCut, CarriesColoursAndTextureCoordinatesToTheCut) {
  // From x = -800 (red, u 0) to x = 800 (blue, u 1): cut at 0, halfway in both.
  const TVec2 p[4] = {Vec2(-800, 0), Vec2(800, 0), Vec2(800, 100), Vec2(-800, 100)};
  const TVec2 uv[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
  const TColorWord c[4] = {0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  TCutMesh m;
  CutMeshToRect(p, c, uv, idx, 6, 0, 0, 800, 600, m);
  ASSERT_EQ(m.UV.size(), m.P.size());
  ASSERT_EQ(m.C.size(), m.P.size());
  EXPECT_NEAR(Area(m), 800 * 100, 0.5);
  int onCut = 0;
  for (size_t i = 0; i < m.P.size(); ++i) {
    EXPECT_GE(m.P[i].X, 0.0f);
    EXPECT_FLOAT_EQ(m.UV[i].X, (m.P[i].X + 800) / 1600) << i;
    EXPECT_FLOAT_EQ(m.UV[i].Y, m.P[i].Y / 100) << i;
    if (m.P[i].X == 0.0f) {
      ++onCut;
      EXPECT_EQ(m.C[i], 0xFF800080u) << "red and blue mixed halfway, rounded";
    }
  }
  // The top and the bottom edge each cross x = 0. The shared diagonal may add more vertices there,
  // so the count is a lower bound.
  EXPECT_GE(onCut, 2);
}

}  // namespace
