// Cutting triangles to a rectangle, their colours and texture coordinates carried to the cut
// edges. The canvas cuts what reaches far past the screen, so that the renderer only fills
// what can be seen.
#pragma once

#include <vector>

#include "world/geometry/Geometry.h"

struct TCutMesh {
  std::vector<TVec2> P;
  std::vector<TColorWord> C;
  std::vector<TVec2> UV;
  std::vector<int> Indices;  // triangles, three to a triangle
};

// Every triangle of the mesh (three indices each) cut to Left..Right x Top..Bottom, as fans of
// the inside parts in the triangle's own winding. UV may be null (then Out.UV stays empty).
// Positions must be finite.
void CutMeshToRect(const TVec2* P, const TColorWord* C, const TVec2* UV, const int* Indices, int IndexCount,
                   double Left, double Top, double Right, double Bottom, TCutMesh& Out);
