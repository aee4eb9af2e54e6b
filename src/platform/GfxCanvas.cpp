#include "platform/GfxCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "platform/BlendModes.h"
#include "platform/GfxColourAtlas.h"
#include "platform/GfxTexture.h"
#include "platform/MeshCut.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr TColorWord kWhite = 0xFFFFFFFFu;

SDL_Color ColourOf(TColorWord C) {
  return SDL_Color{static_cast<Uint8>(C & 0xFF), static_cast<Uint8>((C >> 8) & 0xFF),
                   static_cast<Uint8>((C >> 16) & 0xFF), static_cast<Uint8>((C >> 24) & 0xFF)};
}

bool IsBuiltinMode(SDL_BlendMode M) {
  return M == SDL_BLENDMODE_NONE || M == SDL_BLENDMODE_BLEND || M == SDL_BLENDMODE_ADD || M == SDL_BLENDMODE_MOD ||
         M == SDL_BLENDMODE_MUL;
}

bool SameRect(const TRect& A, const TRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

// Bilinear mix of the four corner colours (top-left, top-right, bottom-right, bottom-left).
TColorWord MixCorners(const TCornerColors& Cs, double U, double V) {
  U = std::clamp(U, 0.0, 1.0);
  V = std::clamp(V, 0.0, 1.0);
  const double w[4] = {(1 - U) * (1 - V), U * (1 - V), U * V, (1 - U) * V};
  TColorWord out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double c = 0;
    for (int i = 0; i < 4; ++i) c += w[i] * double((Cs.C[i] >> shift) & 0xFF);
    out |= static_cast<TColorWord>(std::clamp(RoundEven(c), 0, 255)) << shift;
  }
  return out;
}

// SDL's software rasterizer sets a triangle up in 32-bit fixed point: with a corner further out
// than this many output pixels its products overflow and it writes outside the frame.
constexpr float kRasterReach = 8192.0f;

// How far from the origin a vertex may lie, in the canvas's pixels, on renderer R: its scale
// brings the rasterizer's limit closer.
float ReachOn(SDL_Renderer* R) {
  float sx = 1.0f, sy = 1.0f;
  if (R) SDL_RenderGetScale(R, &sx, &sy);
  return kRasterReach / std::max({1.0f, sx, sy});
}

TColorWord WithAlpha(TColorWord C, double Factor) {
  const int32_t a = std::clamp(RoundEven(double(C >> 24) * Factor), 0, 255);
  return (C & 0x00FFFFFFu) | (static_cast<TColorWord>(a) << 24);
}

}  // namespace

struct TGfxCanvas::TBatch {
  // A run is either triangles (textured or not) or rectangle fills in one colour.
  bool Rects = false;
  std::vector<SDL_Vertex> Vertices;
  std::vector<int> Indices;
  std::vector<SDL_FRect> RectList;
  TColorWord RectColour = 0;
  SDL_Texture* Texture = nullptr;
  SDL_BlendMode Mode = SDL_BLENDMODE_BLEND;
  bool ClipSet = false;
  TRect Clip;
  // Blend codes already resolved against this renderer, and those reported as refused.
  std::map<TDrawEffect, SDL_BlendMode> Resolved;
  SDL_Renderer* ResolvedFor = nullptr;
  // The last code looked up: runs of draws mostly share one.
  TDrawEffect LastEffect = 0;
  SDL_BlendMode LastMode = SDL_BLENDMODE_INVALID;
  // Multi-colour quads drawn once; valid while no texture they were made from has changed.
  TGfxColourAtlas Atlas;
  uint64_t AtlasSerial = 0;
  // The last primitive cut to the clip, its storage kept.
  TCutMesh Cut;

  bool Empty() const { return Vertices.empty() && RectList.empty(); }
  void Drop() {
    Vertices.clear();
    Indices.clear();
    RectList.clear();
  }
};

TGfxCanvas::TGfxCanvas(TGfxDevice* Device) : TGfxDeviceSubscriber(Device), FBatch(std::make_unique<TBatch>()) {}

TGfxCanvas::~TGfxCanvas() = default;

int32_t TGfxCanvas::ScreenWidth() const { return PublisherDevice() ? PublisherDevice()->Width : 800; }
int32_t TGfxCanvas::ScreenHeight() const { return PublisherDevice() ? PublisherDevice()->Height : 600; }

void TGfxCanvas::SetAntialias(bool Value) {
  // Filtering is read when SDL runs its queue: draw what is pending with the old setting first.
  Flush();
  if (PublisherDevice() && PublisherDevice()->Renderer()) SDL_RenderFlush(PublisherDevice()->Renderer());
  FAntialias = Value;
  TDXMultiTexture::SetAllFiltering(Value);
}

void TGfxCanvas::SetPlainGeometry(bool Value) {
  Flush();
  FPlainGeometry = Value;
}

TRect TGfxCanvas::GetClipping() const {
  if (FClipSet) return FClip;
  return TRect{0, 0, ScreenWidth(), ScreenHeight()};
}

void TGfxCanvas::SetClipping(const TRect& R) {
  TRect c;
  c.Left = std::clamp(R.Left, 0, ScreenWidth());
  c.Top = std::clamp(R.Top, 0, ScreenHeight());
  c.Right = std::max(std::min(R.Right, ScreenWidth()), c.Left);
  c.Bottom = std::max(std::min(R.Bottom, ScreenHeight()), c.Top);
  FClip = c;
  FClipSet = true;
}

bool TGfxCanvas::ClipEmpty() const { return FClipSet && (FClip.Right <= FClip.Left || FClip.Bottom <= FClip.Top); }

uint32_t TGfxCanvas::ModeOf(TDrawEffect Effect) {
  TBatch& b = *FBatch;
  SDL_Renderer* R = PublisherDevice() ? PublisherDevice()->Renderer() : nullptr;
  if (b.ResolvedFor != R) {
    b.Resolved.clear();
    b.ResolvedFor = R;
    b.LastMode = SDL_BLENDMODE_INVALID;
  }
  if (b.LastMode != SDL_BLENDMODE_INVALID && b.LastEffect == Effect) return b.LastMode;
  SDL_BlendMode mode;
  if (auto it = b.Resolved.find(Effect); it != b.Resolved.end()) {
    mode = it->second;
  } else {
    mode = static_cast<SDL_BlendMode>(BlendModeOfEffect(Effect));
    bool refused = mode == SDL_BLENDMODE_INVALID;
    if (!refused && !IsBuiltinMode(mode) && R) {
      // Renderers support the same modes for textures and plain draws: ask once through the latter.
      SDL_BlendMode old = SDL_BLENDMODE_NONE;
      SDL_GetRenderDrawBlendMode(R, &old);
      refused = SDL_SetRenderDrawBlendMode(R, mode) != 0;
      SDL_SetRenderDrawBlendMode(R, old);
    }
    static std::set<TDrawEffect> reported;
    if (refused && reported.insert(Effect).second)
      std::fprintf(stderr, "Blend code %d is not supported here; drawing it alpha-blended\n", Effect);
    if (refused) mode = SDL_BLENDMODE_BLEND;
    b.Resolved.emplace(Effect, mode);
  }
  b.LastEffect = Effect;
  b.LastMode = mode;
  return mode;
}

void TGfxCanvas::StartRun(bool Rects, void* Texture, uint32_t Mode, TColorWord Colour, size_t Vertices) {
  TBatch& b = *FBatch;
  auto* tex = static_cast<SDL_Texture*>(Texture);
  const auto mode = static_cast<SDL_BlendMode>(Mode);
  const size_t limit = static_cast<size_t>(std::max<int32_t>(VertexCache, 64));
  const size_t held = b.Vertices.size() + 4 * b.RectList.size();
  if (!b.Empty() && (Rects != b.Rects || tex != b.Texture || mode != b.Mode || (Rects && Colour != b.RectColour) ||
                     FClipSet != b.ClipSet || (FClipSet && !SameRect(FClip, b.Clip)) || held + Vertices > limit))
    Flush();
  if (b.Empty()) {
    b.Rects = Rects;
    b.Texture = tex;
    b.Mode = mode;
    b.RectColour = Colour;
    b.ClipSet = FClipSet;
    b.Clip = FClip;
  }
}

void TGfxCanvas::Queue(void* Texture, uint32_t Mode, const TVec2* P, const TColorWord* C, const TVec2* UV,
                       int Count, const int* Indices, int IndexCount) {
  if (ClipEmpty() || Count <= 0 || IndexCount <= 0) return;
  TBatch& b = *FBatch;
  // Only absurd sizes and positions get a primitive near these checks. One with a corner that is
  // not a number draws nothing. One that is larger than the screen and reaches past the clip,
  // or reaches beyond what the rasterizer can set up, is cut to the clip first: the software
  // renderer would otherwise fill every scratch pixel of it, seen or not.
  float x0 = P[0].X, x1 = P[0].X, y0 = P[0].Y, y1 = P[0].Y;
  for (int i = 0; i < Count; ++i) {
    if (!std::isfinite(P[i].X) || !std::isfinite(P[i].Y)) return;
    x0 = std::min(x0, P[i].X);
    x1 = std::max(x1, P[i].X);
    y0 = std::min(y0, P[i].Y);
    y1 = std::max(y1, P[i].Y);
  }
  const TRect clip = GetClipping();
  const bool inside = x0 >= float(clip.Left) && x1 <= float(clip.Right) && y0 >= float(clip.Top) &&
                      y1 <= float(clip.Bottom);
  const bool large = x1 - x0 > float(ScreenWidth()) || y1 - y0 > float(ScreenHeight());
  const bool far = std::max({-x0, x1, -y0, y1}) > ReachOn(PublisherDevice() ? PublisherDevice()->Renderer() : nullptr);
  if (far || (large && !inside)) {
    CutMeshToRect(P, C, UV, Indices, IndexCount, clip.Left, clip.Top, clip.Right, clip.Bottom, b.Cut);
    if (b.Cut.Indices.empty()) return;
    P = b.Cut.P.data();
    C = b.Cut.C.data();
    UV = UV ? b.Cut.UV.data() : nullptr;
    Count = static_cast<int>(b.Cut.P.size());
    Indices = b.Cut.Indices.data();
    IndexCount = static_cast<int>(b.Cut.Indices.size());
  }
  StartRun(false, Texture, Mode, 0, static_cast<size_t>(Count));
  const int base = static_cast<int>(b.Vertices.size());
  for (int i = 0; i < Count; ++i) {
    SDL_Vertex v;
    v.position = SDL_FPoint{P[i].X, P[i].Y};
    v.color = ColourOf(C[i]);
    v.tex_coord = UV ? SDL_FPoint{UV[i].X, UV[i].Y} : SDL_FPoint{0.0f, 0.0f};
    b.Vertices.push_back(v);
  }
  for (int i = 0; i < IndexCount; ++i) b.Indices.push_back(base + Indices[i]);
}

namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};  // split on the 0-2 diagonal

// Corners in order around an upright rectangle of some area, all finite.
bool UprightRect(const TVec2* P) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(P[i].X) || !std::isfinite(P[i].Y)) return false;
  const bool across = P[0].Y == P[1].Y && P[1].X == P[2].X && P[2].Y == P[3].Y && P[3].X == P[0].X;
  const bool down = P[0].X == P[1].X && P[1].Y == P[2].Y && P[2].X == P[3].X && P[3].Y == P[0].Y;
  return (across || down) && P[0].X != P[2].X && P[0].Y != P[2].Y;
}

bool SameColours(const TColorWord* C) { return C[0] == C[1] && C[0] == C[2] && C[0] == C[3]; }

bool Opaque(const TColorWord* C) { return (C[0] & C[1] & C[2] & C[3]) >> 24 == 0xFFu; }

}  // namespace

void TGfxCanvas::QueueQuad(void* Texture, TDrawEffect Effect, const TVec2* P, const TColorWord* C,
                           const TVec2* UV) {
  if (ClipEmpty()) return;
  if (!FPlainGeometry && PublisherDevice() && PublisherDevice()->Renderer() && UprightRect(P)) {
    if (SameColours(C)) {
      // Flat textured quads already reach every renderer as plain copies.
      if (!Texture) {
        QueueRect(P, C[0], Effect);
        return;
      }
    } else {
      TVec2 uv[4];
      if (AtlasPlace(Texture, P, C, UV, uv)) {
        uint32_t mode = ModeOf(Effect);
        // An opaque gradient blends to itself: copy it.
        if (!Texture && mode == SDL_BLENDMODE_BLEND && Opaque(C)) mode = SDL_BLENDMODE_NONE;
        const TColorWord white[4] = {kWhite, kWhite, kWhite, kWhite};
        Queue(FBatch->Atlas.Texture(), mode, P, white, uv, 4, kQuadIndices, 6);
        return;
      }
    }
  }
  Queue(Texture, ModeOf(Effect), P, C, UV, 4, kQuadIndices, 6);
}

void TGfxCanvas::QueueRect(const TVec2* P, TColorWord Colour, TDrawEffect Effect) {
  // The pixels whose centres the quad covers, left and top edges in, right and bottom out: what
  // a renderer lights for the two triangles, now on whole pixels that every renderer fills alike.
  double x0 = std::min(P[0].X, P[2].X), x1 = std::max(P[0].X, P[2].X);
  double y0 = std::min(P[0].Y, P[2].Y), y1 = std::max(P[0].Y, P[2].Y);
  const double w = ScreenWidth() + 1.0, h = ScreenHeight() + 1.0;
  x0 = std::clamp(std::ceil(x0 - 0.5), -1.0, w);
  x1 = std::clamp(std::ceil(x1 - 0.5), -1.0, w);
  y0 = std::clamp(std::ceil(y0 - 0.5), -1.0, h);
  y1 = std::clamp(std::ceil(y1 - 0.5), -1.0, h);
  if (x1 <= x0 || y1 <= y0) return;
  uint32_t mode = ModeOf(Effect);
  if (mode == SDL_BLENDMODE_BLEND && Colour >> 24 == 0xFFu) mode = SDL_BLENDMODE_NONE;
  StartRun(true, nullptr, mode, Colour, 4);
  FBatch->RectList.push_back(SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                       static_cast<float>(y1 - y0)});
}

bool TGfxCanvas::AtlasPlace(void* Texture, const TVec2* P, const TColorWord* C, const TVec2* SourceUV, TVec2* UV) {
  TBatch& b = *FBatch;
  SDL_Renderer* R = PublisherDevice()->Renderer();
  auto* tex = static_cast<SDL_Texture*>(Texture);
  if (b.AtlasSerial != TDXMultiTexture::ContentSerial()) {
    // Copies of textures that changed or went away; what is queued may still use the atlas.
    if (!b.Atlas.Empty()) {
      Flush();
      b.Atlas.Clear();
    }
    b.AtlasSerial = TDXMultiTexture::ContentSerial();
  }
  TGfxColourAtlas::TFind found = b.Atlas.Find(R, tex, P, C, SourceUV, UV);
  if (found == TGfxColourAtlas::TFind::Full) {
    Flush();
    b.Atlas.Clear();
    found = b.Atlas.Find(R, tex, P, C, SourceUV, UV);
  }
  return found == TGfxColourAtlas::TFind::Found;
}

void TGfxCanvas::Flush() {
  TBatch& b = *FBatch;
  if (b.Empty()) return;
  SDL_Renderer* R = PublisherDevice() ? PublisherDevice()->Renderer() : nullptr;
  if (R) {
    if (b.ClipSet) {
      const SDL_Rect r{b.Clip.Left, b.Clip.Top, b.Clip.Right - b.Clip.Left, b.Clip.Bottom - b.Clip.Top};
      SDL_RenderSetClipRect(R, &r);
    } else {
      SDL_RenderSetClipRect(R, nullptr);
    }
    if (b.Rects) {
      const SDL_Color c = ColourOf(b.RectColour);
      SDL_SetRenderDrawBlendMode(R, b.Mode);
      SDL_SetRenderDrawColor(R, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectsF(R, b.RectList.data(), static_cast<int>(b.RectList.size()));
    } else {
      if (b.Texture) {
        if (SDL_SetTextureBlendMode(b.Texture, b.Mode) != 0) SDL_SetTextureBlendMode(b.Texture, SDL_BLENDMODE_BLEND);
      } else {
        SDL_SetRenderDrawBlendMode(R, b.Mode);
      }
      SDL_RenderGeometry(R, b.Texture, b.Vertices.data(), static_cast<int>(b.Vertices.size()), b.Indices.data(),
                         static_cast<int>(b.Indices.size()));
    }
    ++FGeometryCalls;
  }
  b.Drop();
}

void TGfxCanvas::HandleNotice(int32_t Code) {
  switch (Code) {
    case msgBeginScene:
      FBatch->Drop();
      FClipSet = false;
      break;
    case msgEndScene:
      Flush();
      break;
    case msgDeviceRecovered:
      // Render targets may come back blank.
      FBatch->Atlas.Clear();
      break;
    case msgDeviceFinalize:
      FBatch->Drop();
      FBatch->Resolved.clear();
      FBatch->ResolvedFor = nullptr;
      FBatch->LastMode = SDL_BLENDMODE_INVALID;
      FBatch->Atlas.Release();
      break;
    default:
      break;
  }
}

// One axis-aligned span, colour C0 on the left edge and C1 on the right.
void TGfxCanvas::FillSpan(float X0, float X1, float Y0, float Y1, TColorWord C0, TColorWord C1, TDrawEffect Effect) {
  const TVec2 p[4] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
  const TColorWord c[4] = {C0, C1, C1, C0};
  QueueQuad(nullptr, Effect, p, c, nullptr);
}

void TGfxCanvas::DrawPoint(float X, float Y, TColorWord Color, TDrawEffect Effect) {
  // The whole pixel the point falls in.
  const float x = std::floor(X), y = std::floor(Y);
  FillSpan(x, x + 1.0f, y, y + 1.0f, Color, Color, Effect);
}

void TGfxCanvas::DrawLine(const TVec2& A, const TVec2& B, TColorWord Color, TDrawEffect Effect) {
  DrawLineFromPoints(A, B, Color, Color, Effect);
}

void TGfxCanvas::DrawLineFromPoints(const TVec2& A, const TVec2& B, TColorWord ColorA, TColorWord ColorB,
                                    TDrawEffect Effect) {
  // A one-pixel-wide quad along the line through the pixel centres, so that integer end points
  // light the pixels they name; like a Direct3D line, the last pixel is left out.
  const double ax = A.X + 0.5, ay = A.Y + 0.5, bx = B.X + 0.5, by = B.Y + 0.5;
  const double dx = bx - ax, dy = by - ay;
  const double len = std::sqrt(dx * dx + dy * dy);
  if (!(len > 0.0)) {
    DrawPoint(A.X, A.Y, ColorA, Effect);
    return;
  }
  const double nx = -dy / len * 0.5, ny = dx / len * 0.5;
  const TVec2 p[4] = {Vec2(ax + nx, ay + ny), Vec2(bx + nx, by + ny), Vec2(bx - nx, by - ny), Vec2(ax - nx, ay - ny)};
  const TColorWord c[4] = {ColorA, ColorB, ColorB, ColorA};
  QueueQuad(nullptr, Effect, p, c, nullptr);
}

void TGfxCanvas::FillQuadColours(const TQuad& Q, const TCornerColors& Colors, TDrawEffect Effect) {
  QueueQuad(nullptr, Effect, Q.P, Colors.C, nullptr);
}

void TGfxCanvas::FillTriangle(const TVec2& A, const TVec2& B, const TVec2& C, TColorWord CA, TColorWord CB,
                              TColorWord CC, TDrawEffect Effect) {
  const TVec2 p[3] = {A, B, C};
  const TColorWord c[3] = {CA, CB, CC};
  static constexpr int idx[3] = {0, 1, 2};
  Queue(nullptr, ModeOf(Effect), p, c, nullptr, 3, idx, 3);
}

void TGfxCanvas::OutlineQuad(const TQuad& Q, TColorWord Color, TDrawEffect Effect) {
  double minX = Q.P[0].X, maxX = Q.P[0].X, minY = Q.P[0].Y, maxY = Q.P[0].Y;
  for (const TVec2& p : Q.P) {
    minX = std::min<double>(minX, p.X);
    maxX = std::max<double>(maxX, p.X);
    minY = std::min<double>(minY, p.Y);
    maxY = std::max<double>(maxY, p.Y);
  }
  const float L = static_cast<float>(RoundEven(minX)), T = static_cast<float>(RoundEven(minY));
  const float R = static_cast<float>(RoundEven(maxX)), B = static_cast<float>(RoundEven(maxY));
  if (R <= L || B <= T) return;
  // Four edges of whole pixels, none drawn twice (it matters under blending).
  FillSpan(L, R, T, T + 1, Color, Color, Effect);
  if (B - T > 1) FillSpan(L, R, B - 1, B, Color, Color, Effect);
  if (B - T > 2) {
    FillSpan(L, L + 1, T + 1, B - 1, Color, Color, Effect);
    if (R - L > 1) FillSpan(R - 1, R, T + 1, B - 1, Color, Color, Effect);
  }
}

void TGfxCanvas::DrawTexturedQuad(const TDXMultiTexture* Image, const TQuad& Q, TDrawEffect Effect,
                                  const TPatternRef& Ref, const TCornerColors& Colors) {
  if (!Image) return;
  TQuad uv;
  int32_t index = 0;
  if (!Image->SelectPattern(Ref, uv, index)) return;
  SDL_Texture* tex = Image->BindTexture(index);
  if (!tex) return;
  QueueQuad(tex, Effect, Q.P, Colors.C, uv.P);
}

void TGfxCanvas::DrawCircle(const TVec2& C, float Radius, TColorWord Color, TDrawEffect Effect) {
  if (!(Radius > 0.0f) || !std::isfinite(Radius)) return;
  // Three rings: transparent inside, full on the radius, transparent outside; the alpha ramps
  // across one pixel on each side give an antialiased outline about one pixel wide.
  const double r = Radius;
  const int n = std::clamp(TruncSat(std::ceil(2.0 * kPi * r / 2.0)), 16, 512);
  const double radii[3] = {std::max(0.0, r - 1.0), r, r + 1.0};
  const TColorWord colours[3] = {WithAlpha(Color, 0.0), Color, WithAlpha(Color, 0.0)};
  std::vector<TVec2> p(static_cast<size_t>(3 * n));
  std::vector<TColorWord> c(static_cast<size_t>(3 * n));
  std::vector<int> idx;
  idx.reserve(static_cast<size_t>(12 * n));
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * kPi * i / n;
    for (int k = 0; k < 3; ++k) {
      p[size_t(3 * i + k)] = Vec2(C.X + radii[k] * std::cos(a), C.Y + radii[k] * std::sin(a));
      c[size_t(3 * i + k)] = colours[k];
    }
    const int j = (i + 1) % n;
    for (int k = 0; k < 2; ++k) {
      const int a0 = 3 * i + k, a1 = 3 * i + k + 1, b0 = 3 * j + k, b1 = 3 * j + k + 1;
      idx.insert(idx.end(), {a0, b0, b1, a0, b1, a1});
    }
  }
  Queue(nullptr, ModeOf(Effect), p.data(), c.data(), nullptr, 3 * n, idx.data(), static_cast<int>(idx.size()));
}

void TGfxCanvas::FillDisc(const TVec2& C, float Radius, TColorWord Color, TDrawEffect Effect) {
  FillDiscGradient(C, Radius, CornerColorsOf(Color), Effect);
}

void TGfxCanvas::FillDiscGradient(const TVec2& C, float Radius, const TCornerColors& Colors, TDrawEffect Effect) {
  if (!(Radius > 0.0f)) return;
  // One span of whole pixels per row: exactly the pixels whose centres lie nearer the centre
  // than the radius, whatever the renderer's edge rules. The span ends carry the bilinear
  // colour of the bounding square, so the fill along x is bilinear too.
  const double r = Radius, r2 = r * r, size = 2.0 * r;
  const double left = C.X - r, top = C.Y - r;
  const int first = std::max(0, TruncSat(std::floor(C.Y - r)));
  const int last = std::min(ScreenHeight() - 1, TruncSat(std::ceil(C.Y + r)));
  for (int j = first; j <= last; ++j) {
    const double yc = j + 0.5;
    const double dy = yc - C.Y;
    if (dy * dy >= r2) continue;
    auto inside = [&](double i) {
      const double dx = i + 0.5 - C.X;
      return dx * dx + dy * dy < r2;
    };
    // The analytic ends, then nudged against rounding by the exact test.
    const double half = std::sqrt(r2 - dy * dy);
    double i0 = std::floor(C.X - half - 0.5) + 1.0, i1 = std::ceil(C.X + half - 0.5) - 1.0;
    for (int k = 0; k < 2 && !inside(i0) && i0 <= i1; ++k) i0 += 1.0;
    for (int k = 0; k < 2 && inside(i0 - 1.0); ++k) i0 -= 1.0;
    for (int k = 0; k < 2 && !inside(i1) && i1 >= i0; ++k) i1 -= 1.0;
    for (int k = 0; k < 2 && inside(i1 + 1.0); ++k) i1 += 1.0;
    i0 = std::max(i0, 0.0);
    i1 = std::min(i1, ScreenWidth() - 1.0);
    if (i1 < i0) continue;
    const double x0 = i0, x1 = i1 + 1.0;
    const double v = (yc - top) / size;
    FillSpan(static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(j), static_cast<float>(j + 1),
             MixCorners(Colors, (x0 - left) / size, v), MixCorners(Colors, (x1 - left) / size, v), Effect);
  }
}

void TGfxCanvas::DrawImage(const TDXMultiTexture* Image, float X, float Y, int32_t Pattern, TDrawEffect Effect) {
  if (!Image) return;
  const TVec2 s = Image->DrawSize();
  DrawTexturedQuad(Image, QuadFromBounds(X, Y, s.X, s.Y), Effect, PatternRefOf(Pattern), CornerColorsOf(kWhite));
}

void TGfxCanvas::DrawImageRotated(const TDXMultiTexture* Image, int32_t Pattern, float X, float Y, double Angle,
                                  double Scale, TColorWord Color, TDrawEffect Effect) {
  if (!Image) return;
  const TVec2 s = Image->DrawSize();
  DrawTexturedQuad(Image, RotatedQuad(Vec2(X, Y), s, Vec2(s.X * 0.5, s.Y * 0.5), Angle, Scale), Effect,
                   PatternRefOf(Pattern), CornerColorsOf(Color));
}

void TGfxCanvas::DrawImageScaled(const TDXMultiTexture* Image, int32_t Pattern, float X, float Y, double ScaleX,
                                 double ScaleY, bool Centred, bool FlipH, bool FlipV, uint8_t R, uint8_t G, uint8_t B,
                                 uint8_t A, TDrawEffect Effect) {
  DrawImageScaledColours(Image, Pattern, X, Y, ScaleX, ScaleY, Centred, FlipH, FlipV,
                         CornerColorsOf(PackColor(R, G, B, A)), Effect);
}

namespace {

TPatternRef FlippedRef(int32_t Pattern, bool FlipH, bool FlipV) {
  TPatternRef ref = PatternRefOf(Pattern);
  ref.FlipH = FlipH ? 1 : 0;
  ref.FlipV = FlipV ? 1 : 0;
  return ref;
}

}  // namespace

void TGfxCanvas::DrawImageScaledColours(const TDXMultiTexture* Image, int32_t Pattern, float X, float Y,
                                        double ScaleX, double ScaleY, bool Centred, bool FlipH, bool FlipV,
                                        const TCornerColors& Colors, TDrawEffect Effect) {
  if (!Image) return;
  const TVec2 s = Image->DrawSize();
  const TQuad q = Centred ? QuadFromBoundsCentreScaled(X, Y, s.X, s.Y, ScaleX, ScaleY)
                          : QuadFromBoundsScaledXY(X, Y, s.X, s.Y, ScaleX, ScaleY);
  DrawTexturedQuad(Image, q, Effect, FlippedRef(Pattern, FlipH, FlipV), Colors);
}

void TGfxCanvas::DrawImageRotatedScaled(const TDXMultiTexture* Image, int32_t Pattern, float X, float Y,
                                        double Angle, double ScaleX, double ScaleY, bool FlipH, bool FlipV,
                                        const TCornerColors& Colors, TDrawEffect Effect) {
  if (!Image) return;
  const TVec2 s = Image->DrawSize();
  DrawTexturedQuad(Image, RotatedQuadCentred(Vec2(X, Y), s, Angle, ScaleX, ScaleY), Effect,
                   FlippedRef(Pattern, FlipH, FlipV), Colors);
}

void TGfxCanvas::DrawImageOnQuad(const TDXMultiTexture* Image, int32_t Pattern, const TQuad& Q, bool FlipH,
                                 bool FlipV, const TCornerColors& Colors, TDrawEffect Effect) {
  if (!Image) return;
  DrawTexturedQuad(Image, Q, Effect, FlippedRef(Pattern, FlipH, FlipV), Colors);
}
