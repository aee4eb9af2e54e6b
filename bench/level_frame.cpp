// One frame of level 1 in play: every sprite moved, the level's timers, the background,
// sprites and HUD handed to the canvas, with the farmer running and jumping back and forth.
// The canvas only counts calls (the renderer is not measured). The frame budget is 5 ms.
// And the cost per sprite of a frame of level 20 made 16 times as large, against level 20.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchLevelContext.h"
#include "LevelSource.h"
#include "Paired.h"
#include "gameplay/Actor.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameplayTables.h"

namespace {

void LevelFrame(benchmark::State& State) {
  InitCosTables();
  ResetGameplayTables();
  TBenchLevelContext C(1, 1, 1, false);
  C.AddLevelImages();

  if (!C.LoadLevelFrom(VEG_GAME_DIR, 1)) {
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

// Level 20 made of Copies copies of itself on a grid of four fields a row: its tiles, fruit and
// enemies (with their paths) moved by whole fields, the player start of the first copy only.
// Every enemy is in play; the farmer runs and jumps, does not fire, and stays unhurt, so the
// sprites stay the same from frame to frame.
class TScaledLevel {
 public:
  explicit TScaledLevel(int32_t Copies) : C(20, 2, 20, false), FCopies(Copies) {}
  ~TScaledLevel() {
    C.Level_.reset();
    std::filesystem::remove_all(FDir);
  }

  bool Load() {
    TMapLoader map;
    if (!map.LoadFromFile(std::string(VEG_GAME_DIR) + "/Data/level20.map")) return false;
    const TLevelSource one = SourceFromMap(map);
    TLevelSource all = one;
    all.Blocks.clear();
    all.Fruits.clear();
    all.Entries.clear();
    for (int32_t k = 0; k < FCopies; ++k) {
      const int32_t dx = 800 * (k % 4), dy = 600 * (k / 4);
      for (TBlockInfo b : one.Blocks) {
        b.X += dx, b.Y += dy;
        all.Blocks.push_back(b);
      }
      for (TFruitInfo f : one.Fruits) {
        f.X += dx, f.Y += dy;
        all.Fruits.push_back(f);
      }
      for (TEnemyInfo e : one.Entries) {
        if (e.Kind == MapPlayerStartKind && k > 0) continue;
        e.X += dx, e.Y += dy;
        for (TPoint& p : e.Path) p.X += dx, p.Y += dy;
        all.Entries.push_back(e);
      }
    }
    all.BlockLines.assign(all.Blocks.size(), 0);
    all.FruitLines.assign(all.Fruits.size(), 0);
    all.EntryLines.assign(all.Entries.size(), 0);
    FDir = std::filesystem::temp_directory_path() /
           ("veg_bench_level_" + std::to_string(getpid()) + "_" + std::to_string(FCopies));
    std::filesystem::create_directories(FDir / "Data");
    const std::vector<uint8_t> bytes = WriteMapBytes(all);
    std::ofstream(FDir / "Data" / "level20.map", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    C.AddLevelImages();
    C.AddEnemyImages();
    if (!C.LoadLevelFrom(FDir, 20)) return false;
    for (TEnemy* e : ReserveEnemies) e->Visible = true;
    ActiveEnemies += static_cast<int32_t>(ReserveEnemies.size());
    ReserveEnemies.clear();
    Sprites = C.Engine().Count();
    return true;
  }

  void Frame() {
    const float dt = 0.005f;
    C.SetKeysForFrame(FFrame++);
    C.Keys &= ~8u;
    C.Level_->Actor->InvulnerableTime = 1;
    C.Engine().FreeKilled();
    C.Engine().MoveAll(dt);
    C.Level_->Update(dt);
    C.Level_->Draw();
  }

  TBenchLevelContext C;
  int32_t Sprites = 0;

 private:
  int32_t FCopies;
  int64_t FFrame = 0;
  std::filesystem::path FDir;
};

// A frame of the level 16 times as large against 16 frames of the level itself, per sprite.
void LevelFrameScaling(benchmark::State& State) {
  InitCosTables();
  ResetGameplayTables();
  TScaledLevel small(1), large(16);
  if (!small.Load() || !large.Load()) {
    State.SkipWithError("Data/level20.map did not load");
    return;
  }
  RunPaired(State, {"large", double(large.Sprites), [&] { large.Frame(); }},
            {"small", 16.0 * small.Sprites, [&] {
               for (int i = 0; i < 16; ++i) small.Frame();
             }});
  State.counters["sprites_small"] = small.Sprites;
  State.counters["sprites_large"] = large.Sprites;
}

BENCHMARK(LevelFrameScaling)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
