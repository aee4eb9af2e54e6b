#include "platform/MeshCut.h"

#include <algorithm>
#include <cmath>

namespace {

// Double precision: a corner far out must still land exactly on the edge it is cut to.
struct TCutVertex {
  double X, Y, U, V;
  double C[4];
};

TCutVertex Between(const TCutVertex& A, const TCutVertex& B, double T) {
  TCutVertex r;
  r.X = A.X + (B.X - A.X) * T;
  r.Y = A.Y + (B.Y - A.Y) * T;
  r.U = A.U + (B.U - A.U) * T;
  r.V = A.V + (B.V - A.V) * T;
  for (int i = 0; i < 4; ++i) r.C[i] = A.C[i] + (B.C[i] - A.C[i]) * T;
  return r;
}

// Keeps the part of the polygon where Side(v) >= 0; Side is linear along an edge.
template <class SideFn>
int CutBy(const TCutVertex* In, int N, TCutVertex* Out, SideFn Side) {
  int n = 0;
  for (int i = 0; i < N; ++i) {
    const TCutVertex& a = In[i];
    const TCutVertex& b = In[(i + 1) % N];
    const double sa = Side(a), sb = Side(b);
    if (sa >= 0) Out[n++] = a;
    if ((sa >= 0) != (sb >= 0)) Out[n++] = Between(a, b, sa / (sa - sb));
  }
  return n;
}

TCutVertex Unpack(const TVec2& P, TColorWord C, const TVec2* UV) {
  TCutVertex v{P.X, P.Y, UV ? UV->X : 0.0, UV ? UV->Y : 0.0, {}};
  for (int i = 0; i < 4; ++i) v.C[i] = double((C >> (8 * i)) & 0xFF);
  return v;
}

TColorWord PackChannels(const double* C) {
  TColorWord w = 0;
  for (int i = 0; i < 4; ++i) w |= static_cast<TColorWord>(std::clamp(std::lround(C[i]), 0L, 255L)) << (8 * i);
  return w;
}

}  // namespace

void CutMeshToRect(const TVec2* P, const TColorWord* C, const TVec2* UV, const int* Indices, int IndexCount,
                   double Left, double Top, double Right, double Bottom, TCutMesh& Out) {
  // Cleared, not replaced: the caller keeps one mesh so its storage is reused.
  Out.P.clear();
  Out.C.clear();
  Out.UV.clear();
  Out.Indices.clear();
  // A triangle cut by four edges gains at most one corner per edge.
  TCutVertex a[7], b[7];
  for (int t = 0; t + 2 < IndexCount; t += 3) {
    for (int k = 0; k < 3; ++k) {
      const int i = Indices[t + k];
      a[k] = Unpack(P[i], C[i], UV ? &UV[i] : nullptr);
    }
    int n = CutBy(a, 3, b, [&](const TCutVertex& v) { return v.X - Left; });
    n = CutBy(b, n, a, [&](const TCutVertex& v) { return Right - v.X; });
    n = CutBy(a, n, b, [&](const TCutVertex& v) { return v.Y - Top; });
    n = CutBy(b, n, a, [&](const TCutVertex& v) { return Bottom - v.Y; });
    if (n < 3) continue;
    const int base = static_cast<int>(Out.P.size());
    for (int k = 0; k < n; ++k) {
      Out.P.push_back(TVec2{static_cast<float>(a[k].X), static_cast<float>(a[k].Y)});
      Out.C.push_back(PackChannels(a[k].C));
      if (UV) Out.UV.push_back(TVec2{static_cast<float>(a[k].U), static_cast<float>(a[k].V)});
    }
    for (int k = 1; k + 1 < n; ++k) Out.Indices.insert(Out.Indices.end(), {base, base + k, base + k + 1});
  }
}
