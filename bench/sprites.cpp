// The sprite engine's frame: every sprite moved, then drawn to a canvas that only counts calls.
// Reported per sprite, which should stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "assets/GfxImage.h"
#include "platform/GfxCanvas.h"
#include "world/Random.h"
#include "world/SpriteKinds.h"

namespace {

class CountingCanvas : public TGfxCanvas {
 public:
  CountingCanvas() : TGfxCanvas(nullptr) {}
  void DrawTexturedQuad(const TDXMultiTexture*, const TQuad&, TDrawEffect, const TPatternRef&,
                        const TCornerColors&) override {
    ++Calls;
  }
  uint64_t Calls = 0;
};

void MoveAndDraw(benchmark::State& State) {
  const int32_t N = static_cast<int32_t>(State.range(0));
  InitCosTables();
  TGfxImages Images(nullptr);
  TGfxImage* I = Images.Add();
  I->Name = "ball";
  I->SetSize(128, 32);
  I->SetImageSize(1, TPoint{32, 32});
  I->SetImageSize(0, TPoint{32, 32});
  I->ComputeLayout();
  CountingCanvas Canvas;
  TSpriteEngine Engine;
  Engine.Images = &Images;
  Engine.SetCanvas(&Canvas);
  TLcgRandom R(1);
  for (int32_t i = 0; i < N; ++i) {
    auto* S = Engine.Create<TPlayerSprite>();
    S->SetAnimation("ball", 0, 4, 8.0f, true, false, true, amForward);
    S->X = static_cast<float>(R.Int(900) - 50);
    S->Y = static_cast<float>(R.Int(700) - 50);
    S->VelocityX = static_cast<float>(R.Int(41) - 20);
    S->SetZ(R.Int(20));
  }
  for (auto _ : State) {
    Engine.FreeKilled();
    Engine.MoveAll(0.016f);
    Engine.DrawAll();
  }
  benchmark::DoNotOptimize(Canvas.Calls);
  State.SetItemsProcessed(State.iterations() * N);
  State.counters["per_sprite"] =
      benchmark::Counter(N, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(MoveAndDraw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
