// One frame of the busiest level (level 20) in play with every enemy brought in at once, the
// effects of the game archive running (stun stars, flames, bursts) and a bird crossing with its
// bonus; the farmer runs, jumps and fires back and forth. The canvas only counts calls. The frame
// budget is 5 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "BenchLevelContext.h"
#include "assets/AssetDb.h"
#include "gameplay/Actor.h"
#include "gameplay/Bonus.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameplayTables.h"

namespace {

void BusyLevelFrame(benchmark::State& State) {
  InitCosTables();
  ResetGameplayTables();
  TBenchLevelContext C(20, 2, 20, true);
  C.AddLevelImages();
  // What the enemies, their attacks and the effects add.
  const struct {
    const char* Name;
    int32_t W, H, N;
  } images[] = {{"particles", 32, 32, 8}, {"e3_fire", 44, 48, 4}, {"e4_fire", 64, 44, 4}, {"e5_fire", 44, 52, 4},
                {"e6_fire", 48, 48, 4},   {"e3_shot", 12, 8, 1},  {"e5_shot", 14, 10, 1}, {"booble", 64, 48, 4}};
  for (const auto& i : images) C.AddImage(i.Name, i.W, i.H, i.N);
  const int32_t w[] = {40, 36, 44, 44, 44, 48, 40, 44}, h[] = {44, 44, 48, 44, 52, 48, 40, 44};
  const int32_t jump[] = {4, 5, 5, 7, 4, 4, 5, 5};
  for (int k = 1; k <= 8; ++k) {
    const std::string e = std::to_string(k).insert(0, 1, 'e');
    C.AddImage(e + "_go", w[k - 1], h[k - 1], 4);
    C.AddImage(e + "_alarm", w[k - 1], h[k - 1], 4);
    C.AddImage(e + "_jump", w[k - 1], h[k - 1], jump[k - 1]);
  }
  for (int k : {1, 2, 3, 6, 11, 12, 13, 14}) {
    C.AddImage("bonus" + std::to_string(k), 40, 40, 4);
    C.AddImage("bonus" + std::to_string(k) + "b", 32, 32, 4);
  }
  C.Effects.Image = C.Images.FindImage("particles");

  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(VEG_GAME_DIR);
  TAssetDb archive;
  archive.SetFileName("Data/data.kxq");
  archive.SetOpenMode(TOpenModes::opReadOnly);
  if (archive.Update()) C.Effects.LoadTemplates(archive);
  C.Level_ = std::make_unique<TGameLevel>(C);
  C.Level_->LoadLevel(20);
  std::filesystem::current_path(old);
  if (!C.Level_->Loaded || C.Effects.TemplateCount() == 0) {
    State.SkipWithError("Data/level20.map or the effects of Data/data.kxq did not load");
    return;
  }
  // Everyone in play at once.
  for (TEnemy* e : ReserveEnemies) e->Visible = true;
  ActiveEnemies += static_cast<int32_t>(ReserveEnemies.size());
  ReserveEnemies.clear();

  const float dt = 0.005f;
  int64_t frame = 0;
  for (auto _ : State) {
    // Two seconds right, two left, a jump every second, fire held half the time; every enemy
    // stunned every 8 s (stars), a bird every 4 s.
    C.SetKeysForFrame(frame);
    if (frame % 1600 == 0) {
      for (int32_t i = 0; i < C.Engine().Count(); ++i)
        if (auto* e = dynamic_cast<TEnemy*>(C.Engine().Items(i)); e && e->Visible) e->Stun();
    }
    if (frame % 800 == 0) C.Engine().Create<TBonusBird>(C, bkLife);
    C.Level_->Actor->InvulnerableTime = 1;  // keeps the farmer alive through the run
    C.Engine().FreeKilled();
    C.Engine().MoveAll(dt);
    C.Level_->Update(dt);
    C.Effects.Update(dt);
    C.Level_->Draw();
    C.Effects.DrawSystems(&C.Canvas);
    ++frame;
  }
  benchmark::DoNotOptimize(C.Canvas.Calls);
  State.counters["sprites"] = C.Engine().Count();
  State.counters["effects"] = C.Effects.Count();
  State.counters["budget_fraction"] = benchmark::Counter(0.005, benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}

BENCHMARK(BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
