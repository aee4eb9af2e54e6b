// One frame of the busiest level (level 20) in play with every enemy brought in at once, the
// effects of the game archive running (stun stars, flames, bursts) and a bird crossing with its
// bonus; the farmer runs, jumps and fires back and forth. The canvas only counts calls. The frame
// budget is 5 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "gameplay/Actor.h"
#include "gameplay/Bonus.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameContext.h"
#include "gameplay/GameLevel.h"
#include "gameplay/GameplayTables.h"
#include "platform/GfxCanvas.h"
#include "world/ParticleManager.h"
#include "world/Random.h"
#include "world/SpriteEngine.h"

namespace {

class TCallCounter : public TGfxCanvas {
 public:
  TCallCounter() : TGfxCanvas(nullptr) {}
  void DrawTexturedQuad(const TDXMultiTexture*, const TQuad&, TDrawEffect, const TPatternRef&,
                        const TCornerColors&) override {
    ++Calls;
  }
  uint64_t Calls = 0;
};

// The main window's part for the game objects: no sound, fixed score and lives, keys from a mask.
class TBusyContext : public IGameContext {
 public:
  TBusyContext() {
    FEngine.Images = &Images;
    FEngine.SetCanvas(&Canvas);
    Effects.Canvas = &Canvas;
  }
  ~TBusyContext() override { Level_.reset(); }

  TSpriteEngine& Engine() override { return FEngine; }
  TGameLevel* Level() override { return Level_.get(); }
  TGfxFonts* Fonts() override { return &FFonts; }
  TXParticleManager* Particles() override { return &Effects; }
  IRandom& Random() override { return Rnd; }
  uint8_t GameState() const override { return 11; }
  int32_t Difficulty() const override { return 2; }
  int32_t LevelNumber() const override { return 20; }
  void SetLevelNumber(int32_t) override {}
  int32_t GameKeyCode(int32_t Index) const override { return Index; }
  bool KeyDown(int32_t Code) const override { return (Keys >> Code) & 1u; }
  void PlaySound(const std::string&) override {}
  int32_t GetScore() override { return 0; }
  void SetScore(int32_t) override {}
  int32_t GetLives() override { return 3; }
  void SetLives(int32_t) override {}
  void SetLevelDone(bool) override {}
  void SetPlayerDied(bool) override {}

  void AddImage(const std::string& Name, int32_t W, int32_t H, int32_t Patterns) {
    TGfxImage* I = Images.Add();
    I->Name = Name;
    I->SetSize(W * Patterns, H);
    I->SetImageSize(1, TPoint{W, H});
    I->SetImageSize(0, TPoint{W, H});
    I->ComputeLayout();
  }

  TLcgRandom Rnd{20};
  TCallCounter Canvas;
  TGfxImages Images{nullptr};
  TXParticleManager Effects;
  uint32_t Keys = 0;
  std::unique_ptr<TGameLevel> Level_;

 private:
  TSpriteEngine FEngine;
  TGfxFonts FFonts{nullptr};
};

void BusyLevelFrame(benchmark::State& State) {
  InitCosTables();
  ResetGameplayTables();
  TBusyContext C;
  // The shipped sizes.
  const struct {
    const char* Name;
    int32_t W, H, N;
  } images[] = {{"actor_walk_ul", 52, 56, 4}, {"actor_walk_ur", 52, 56, 4}, {"actor_fire_ul", 52, 56, 4},
                {"actor_fire_ur", 52, 56, 4}, {"actor_idle_l", 52, 72, 4},  {"actor_idle_r", 52, 72, 4},
                {"actor_front", 52, 72, 4},   {"actor_dead_l", 52, 72, 8},  {"actor_dead_r", 52, 72, 8},
                {"actor_walk_d", 36, 32, 8},  {"fire1", 16, 8, 1},          {"ground", 32, 32, 1},
                {"stone", 32, 32, 1},         {"wall", 32, 64, 1},          {"brick", 32, 32, 1},
                {"plank", 96, 16, 1},         {"ramp_up", 64, 32, 1},       {"ramp_down", 64, 32, 1},
                {"spring", 32, 32, 1},        {"Spring1", 32, 32, 6},       {"Star", 16, 16, 1},
                {"Fruit1", 24, 24, 1},        {"Fruit2", 24, 24, 1},        {"Fruit3", 24, 24, 1},
                {"Fruit4", 24, 24, 1},        {"heart", 32, 32, 1},         {"bg_level1", 800, 600, 1},
                {"fly", 128, 64, 1},          {"particles", 32, 32, 8},     {"e3_fire", 44, 48, 4},
                {"e4_fire", 64, 44, 4},       {"e5_fire", 44, 52, 4},       {"e6_fire", 48, 48, 4},
                {"e3_shot", 12, 8, 1},        {"e5_shot", 14, 10, 1},       {"booble", 64, 48, 4}};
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
    const int64_t t = frame % 800;
    C.Keys = (t < 400 ? 2u : 1u) | (frame % 200 == 0 ? 4u : 0u) | ((frame / 100) % 2 ? 8u : 0u);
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
