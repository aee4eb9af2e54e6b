// The canvas on SDL's software renderer (dummy video), each measure paired with its baseline in
// turns (bench/Paired.h):
// BM_CanvasBatch/N: N small textured quads a frame over four textures, in runs of 25, alpha and
// additive blending, through the canvas's batch, against one renderer call per quad with the
// same textures, blend modes and vertices.
// BM_CanvasFastWays/K: what the canvas sends SDL for flat fills (K 0), gradient fills (1) and
// two-colour text (2), against the same draws sent as plain triangles.
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "CpuImages.h"
#include "Paired.h"
#include "platform/GfxCanvas.h"
#include "platform/GfxDevice.h"
#include "platform/GfxTexture.h"

namespace {

constexpr int kTextures = 4;
constexpr int kRun = 25;

struct Scene {
  Scene() {
    Device = CpuBenchDevice();
    if (!Device) return;
    Canvas = std::make_unique<TGfxCanvas>(Device);
    for (int t = 0; t < kTextures; ++t) {
      auto tex = std::make_unique<TDXMultiTexture>(Device);
      tex->SetSize(64, 64);
      if (!tex->SetState(TTextureState::tsReady)) return;
      uint8_t* bits = nullptr;
      int32_t pitch = 0, format = 0;
      if (!tex->LockTexture(0, bits, pitch, format)) return;
      // Opaque and see-through texels, different in each texture.
      for (int y = 0; y < 64; ++y) std::memset(bits + y * pitch, (0x40 + 16 * t + y) & 0xFF, 64 * 4);
      tex->UnlockTexture(0);
      Textures.push_back(std::move(tex));
    }
    Ok = true;
  }
  // Quad i: 8 x 8 pixels, spread over the screen.
  static TQuad QuadOf(int I) {
    const int x = (I * 37) % 792, y = (I * 53) % 592;
    return QuadFromBounds(x, y, 8, 8);
  }
  static int TextureOf(int I) { return (I / kRun) % kTextures; }
  // Alpha blending on even textures, additive on odd ones.
  static TDrawEffect EffectOf(int Texture) { return Texture % 2 ? 260 : 1284; }
  bool Ok = false;
  TGfxDevice* Device = nullptr;
  std::unique_ptr<TGfxCanvas> Canvas;
  std::vector<std::unique_ptr<TDXMultiTexture>> Textures;
};

Scene& TheScene() {
  static Scene s;
  return s;
}

// One frame: cleared, drawn by Draw, presented.
void RenderFrame(Scene& S, const std::function<void()>& Draw) {
  S.Device->OnRender = [&](TGfxDevice*) { Draw(); };
  S.Device->Render(0, true);
  S.Device->PresentFrame();
  S.Device->OnRender = nullptr;
}

void BM_CanvasBatch(benchmark::State& State) {
  Scene& s = TheScene();
  if (!s.Ok) {
    State.SkipWithError("no device");
    return;
  }
  const int n = static_cast<int>(State.range(0));
  const TCornerColors white = CornerColorsOf(0xFFFFFFFFu);
  auto batched = [&] {
    RenderFrame(s, [&] {
      for (int i = 0; i < n; ++i) {
        const int t = Scene::TextureOf(i);
        s.Canvas->DrawTexturedQuad(s.Textures[size_t(t)].get(), Scene::QuadOf(i), Scene::EffectOf(t),
                                   PatternRefOf(0), white);
      }
    });
  };
  SDL_Renderer* r = s.Device->Renderer();
  auto direct = [&] {
    RenderFrame(s, [&] {
      static const int idx[6] = {0, 1, 2, 0, 2, 3};
      static const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int i = 0; i < n; ++i) {
        const int t = Scene::TextureOf(i);
        SDL_Texture* tex = s.Textures[size_t(t)]->BindTexture(0);
        SDL_SetTextureBlendMode(tex, t % 2 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        const TQuad q = Scene::QuadOf(i);
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{{q.P[k].X, q.P[k].Y}, {255, 255, 255, 255}, uv[k]};
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
      }
    });
  };
  RunPaired(State, {"canvas", double(n), batched}, {"direct", double(n), direct});
  State.SetItemsProcessed(State.iterations() * n);
}

void BM_CanvasFastWays(benchmark::State& State) {
  Scene& s = TheScene();
  if (!s.Ok) {
    State.SkipWithError("no device");
    return;
  }
  const int kind = static_cast<int>(State.range(0));
  TGfxCanvas& c = *s.Canvas;
  auto draw = [&] {
    switch (kind) {
      case 0:  // a full-screen background and a grid of panels, opaque and see-through
        c.FillQuadColours(QuadFromBounds(0, 0, 800, 600), CornerColorsOf(0xFFE0E0E0u), 1);
        for (int i = 0; i < 40; ++i)
          c.FillQuadColours(QuadFromBounds(20 + (i % 8) * 95, 20 + (i / 8) * 110, 80, 90),
                            CornerColorsOf(i % 2 ? 0xFF8040C0u : 0x80204080u), 1284);
        break;
      case 1:  // button-sized gradients, top to bottom
        for (int i = 0; i < 40; ++i)
          c.FillQuadColours(QuadFromBounds(20 + (i % 8) * 95, 20 + (i / 8) * 110, 80, 30),
                            CornerColors4(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF2060A0u, 0xFF2060A0u), 1284);
        break;
      default:  // 200 glyph quads, white to yellow, of two textures
        for (int i = 0; i < 200; ++i)
          c.DrawTexturedQuad(s.Textures[size_t(i / 100)].get(), QuadFromBounds(20 + (i % 40) * 19, 20 + (i / 40) * 30, 16, 24),
                             1284, PatternRefOf(0), CornerColors4(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF00FFFFu, 0xFF00FFFFu));
        break;
    }
  };
  auto side = [&](bool Plain) {
    return [&, Plain] {
      c.SetPlainGeometry(Plain);
      RenderFrame(s, draw);
    };
  };
  RunPaired(State, {"fast", 1.0, side(false)}, {"plain", 1.0, side(true)});
  c.SetPlainGeometry(false);
}

}  // namespace

BENCHMARK(BM_CanvasBatch)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasFastWays)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
