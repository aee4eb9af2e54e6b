// One frame of level 1 in play: every sprite moved, the level's timers, the background,
// sprites and HUD handed to the canvas, with the farmer running and jumping back and forth.
// The canvas only counts calls (the renderer is not measured). The frame budget is 5 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "gameplay/Actor.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "gameplay/GameplayTables.h"
#include "platform/GfxCanvas.h"
#include "world/Random.h"
#include "world/SpriteEngine.h"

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

class TBenchContext : public IGameContext {
 public:
  TBenchContext() {
    Engine_.Images = &Images;
    Engine_.SetCanvas(&Canvas);
  }
  ~TBenchContext() override { Level_.reset(); }

  TSpriteEngine& Engine() override { return Engine_; }
  TGameLevel* Level() override { return Level_.get(); }
  TGfxFonts* Fonts() override { return &Fonts_; }
  TXParticleManager* Particles() override { return nullptr; }
  IRandom& Random() override { return Rnd; }
  uint8_t GameState() const override { return 11; }
  int32_t Difficulty() const override { return 1; }
  int32_t LevelNumber() const override { return 1; }
  void SetLevelNumber(int32_t) override {}
  int32_t GameKeyCode(int32_t Index) const override { return Index; }
  bool KeyDown(int32_t Code) const override { return (Keys >> Code) & 1u; }
  void PlaySound(const std::string&) override {}
  int32_t GetScore() override { return Score; }
  void SetScore(int32_t Value) override { Score = Value; }
  int32_t GetLives() override { return 3; }
  void SetLives(int32_t) override {}
  void SetLevelDone(bool) override {}
  void SetPlayerDied(bool) override {}

  void AddImage(const char* Name, int32_t W, int32_t H, int32_t Patterns) {
    TGfxImage* I = Images.Add();
    I->Name = Name;
    I->SetSize(W * Patterns, H);
    I->SetImageSize(1, TPoint{W, H});
    I->SetImageSize(0, TPoint{W, H});
    I->ComputeLayout();
  }

  TLcgRandom Rnd{1};
  CountingCanvas Canvas;
  TGfxImages Images{nullptr};
  uint32_t Keys = 0;
  int32_t Score = 0;
  std::unique_ptr<TGameLevel> Level_;

 private:
  TSpriteEngine Engine_;
  TGfxFonts Fonts_{nullptr};
};

void LevelFrame(benchmark::State& State) {
  InitCosTables();
  ResetGameplayTables();
  TBenchContext C;
  // The shipped sizes of what level 1 shows.
  const struct {
    const char* Name;
    int32_t W, H, N;
  } images[] = {{"actor_walk_ul", 52, 56, 4}, {"actor_walk_ur", 52, 56, 4}, {"actor_fire_ul", 52, 56, 4},
                {"actor_fire_ur", 52, 56, 4}, {"actor_idle_l", 52, 72, 4},  {"actor_idle_r", 52, 72, 4},
                {"actor_front", 52, 72, 4},   {"actor_dead_l", 52, 72, 8},  {"actor_dead_r", 52, 72, 8},
                {"actor_walk_d", 36, 32, 8},  {"fire1", 16, 8, 1},          {"ground", 32, 32, 1},
                {"stone", 32, 32, 1},         {"wall", 32, 64, 1},          {"brick", 32, 32, 1},
                {"plank", 96, 16, 1},         {"ramp_up", 64, 32, 1},       {"ramp_down", 64, 32, 1},
                {"flower", 32, 32, 1},        {"spring", 32, 32, 1},        {"Spring1", 32, 32, 6},
                {"Star", 16, 16, 1},          {"Fruit1", 24, 24, 1},        {"Fruit2", 24, 24, 1},
                {"Fruit3", 24, 24, 1},        {"Fruit4", 24, 24, 1},        {"heart", 32, 32, 1},
                {"bg_level1", 800, 600, 1},   {"fly", 128, 64, 1}};
  for (const auto& i : images) C.AddImage(i.Name, i.W, i.H, i.N);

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
    // Two seconds right, two left, a jump every second, fire held half the time.
    const int64_t t = frame % 800;
    C.Keys = (t < 400 ? 2u : 1u) | (frame % 200 == 0 ? 4u : 0u) | ((frame / 100) % 2 ? 8u : 0u);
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
