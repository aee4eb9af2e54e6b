// One frame of level 1 in play: every sprite moved, the level's timers, the background,
// sprites and HUD handed to the canvas, with the farmer running and jumping back and forth.
// The canvas only counts calls (the renderer is not measured). The frame budget is 5 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "BenchLevelContext.h"
#include "gameplay/Actor.h"
#include "gameplay/GameplayTables.h"

namespace {

void LevelFrame(benchmark::State& State) {
  InitCosTables();
  ResetGameplayTables();
  TBenchLevelContext C(1, 1, 1, false);
  C.AddLevelImages();

  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(VEG_GAME_DIR);
  C.Level_ = std::make_unique<TGameLevel>(C);
  C.Level_->LoadLevel(1);
  std::filesystem::current_path(old);
  if (!C.Level_->Loaded) {
    State.SkipWithError("Data/level1.map did not load");
    return;
  }

  const float dt = 0.005f;
  int64_t frame = 0;
  for (auto _ : State) {
    C.SetKeysForFrame(frame);
    C.Engine().FreeKilled();
    C.Engine().MoveAll(dt);
    C.Level_->Update(dt);
    C.Level_->Draw();
    ++frame;
  }
  benchmark::DoNotOptimize(C.Canvas.Calls);
  State.counters["sprites"] = C.Engine().Count();
  State.counters["budget_fraction"] = benchmark::Counter(0.005, benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}

BENCHMARK(LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
