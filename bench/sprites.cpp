// The sprite engine's frame: every sprite moved, then drawn to a canvas that only counts calls.
// Reported per sprite, which should stay flat as the count grows. And the draw pass with the
// game's own images (every image record of its archives) against the same sprites on one image.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CpuImages.h"
#include "Paired.h"
#include "assets/AssetDb.h"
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
  I->SetName("ball");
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

// Every image of the game's archives, loaded as start-up loads them.
void LoadGameImages(TGfxImages& Images) {
  for (const char* name : {"data.kxq", "gdata.kxq"}) {
    TAssetDb db;
    db.SetFileName(std::string(VEG_GAME_DIR) + "/Data/" + name);
    db.SetOpenMode(TOpenModes::opReadOnly);
    Images.LoadFromAssetDb(db);
  }
}

// Sprites spread over the screen, the i-th drawing the image Names[i % size].
void AddSprites(TSpriteEngine& Engine, const std::vector<std::string>& Names, int32_t N) {
  TLcgRandom R(7);
  for (int32_t i = 0; i < N; ++i) {
    auto* S = Engine.Create<TSprite>();
    S->SetImageName(Names[size_t(i) % Names.size()]);
    S->X = static_cast<float>(R.Int(800));
    S->Y = static_cast<float>(R.Int(600));
  }
}

// One draw pass over the same sprites: each on its own one of the game's images, against all on
// one image.
void SpriteDrawGameImages(benchmark::State& State) {
  const int32_t N = static_cast<int32_t>(State.range(0));
  TCpuImages all(CpuBenchDevice()), one(CpuBenchDevice());
  LoadGameImages(all);
  if (all.Count() == 0) {
    State.SkipWithError("the game's archives did not load");
    return;
  }
  std::vector<std::string> names;
  for (int32_t i = 0; i < all.Count(); ++i) names.push_back(all.Items(i)->Name());
  TAssetDb db;
  db.SetFileName(std::string(VEG_GAME_DIR) + "/Data/data.kxq");
  db.SetOpenMode(TOpenModes::opReadOnly);
  one.AddFromAssetDb(names.front(), db, TGfxQuality::aqHigh, TAlphaLevel::alFull);
  CountingCanvas canvas;
  TSpriteEngine many, single;
  many.Images = &all;
  single.Images = &one;
  many.SetCanvas(&canvas);
  single.SetCanvas(&canvas);
  AddSprites(many, names, N);
  AddSprites(single, {names.front()}, N);
  RunPaired(State, {"game_images", double(N), [&] { many.DrawAll(); }},
            {"one_image", double(N), [&] { single.DrawAll(); }});
  benchmark::DoNotOptimize(canvas.Calls);
  State.counters["images"] = all.Count();
}

BENCHMARK(SpriteDrawGameImages)->Arg(1000)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace
