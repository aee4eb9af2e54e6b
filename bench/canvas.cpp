// The canvas batch against plain renderer calls: N small textured quads a frame, submitted and
// run on the software renderer (dummy video). The ratio of the two is the figure to watch.
#include <SDL.h>
#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/GfxCanvas.h"
#include "platform/GfxDevice.h"
#include "platform/GfxTexture.h"
#include "platform/Platform.h"

namespace {

struct Scene {
  Scene() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    Ok = PlatformInit();
    Device.VSync = false;
    Ok = Ok && Device.Initialize();
    Canvas = std::make_unique<TGfxCanvas>(&Device);
    Texture = std::make_unique<TDXMultiTexture>(&Device);
    Texture->SetSize(64, 64);
    Ok = Ok && Texture->SetState(TTextureState::tsReady);
    uint8_t* bits = nullptr;
    int32_t pitch = 0, format = 0;
    if (Ok && Texture->LockTexture(0, bits, pitch, format)) {
      for (int y = 0; y < 64; ++y) std::memset(bits + y * pitch, 0x80 + y, 64 * 4);
      Texture->UnlockTexture(0);
    }
  }
  ~Scene() {
    Texture.reset();
    Canvas.reset();
    Device.Finalize();
    PlatformQuit();
  }
  // Quad i: 8 x 8 pixels, spread over the screen.
  static TQuad QuadOf(int I) {
    const int x = (I * 37) % 792, y = (I * 53) % 592;
    return QuadFromBounds(x, y, 8, 8);
  }
  bool Ok = false;
  TGfxDevice Device;
  std::unique_ptr<TGfxCanvas> Canvas;
  std::unique_ptr<TDXMultiTexture> Texture;
};

Scene& TheScene() {
  static Scene s;
  return s;
}

void BM_CanvasBatch(benchmark::State& State) {
  Scene& s = TheScene();
  if (!s.Ok) {
    State.SkipWithError("no device");
    return;
  }
  const int n = static_cast<int>(State.range(0));
  const TCornerColors white = CornerColorsOf(0xFFFFFFFFu);
  s.Device.OnRender = [&](TGfxDevice*) {
    for (int i = 0; i < n; ++i) s.Canvas->DrawTexturedQuad(s.Texture.get(), Scene::QuadOf(i), 1284, PatternRefOf(0), white);
  };
  for (auto _ : State) {
    s.Device.Render(0, true);  // the end-of-scene notice flushes the batch
    SDL_RenderFlush(s.Device.Renderer());
  }
  s.Device.OnRender = nullptr;
  State.SetItemsProcessed(State.iterations() * n);
}

void BM_DirectGeometry(benchmark::State& State) {
  Scene& s = TheScene();
  if (!s.Ok) {
    State.SkipWithError("no device");
    return;
  }
  const int n = static_cast<int>(State.range(0));
  SDL_Renderer* r = s.Device.Renderer();
  SDL_Texture* tex = s.Texture->BindTexture(0);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  static const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (auto _ : State) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < n; ++i) {
      const TQuad q = Scene::QuadOf(i);
      SDL_Vertex v[4];
      for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{{q.P[k].X, q.P[k].Y}, {255, 255, 255, 255}, uv[k]};
      SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    }
    SDL_RenderFlush(r);
  }
  State.SetItemsProcessed(State.iterations() * n);
}

}  // namespace

BENCHMARK(BM_CanvasBatch)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectGeometry)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
