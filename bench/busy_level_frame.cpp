// One frame of the busiest level (level 20) in play with every enemy brought in at once, the
// effects of the game archive running (stun stars, flames, bursts) and a bird crossing with its
// bonus; the farmer runs, jumps and fires back and forth. The frame budget is 5 ms.
//
// BusyLevelFrame: the game's own cost, on a canvas that only counts calls.
// BusyLevelFrameOnScreen: the whole frame (update, drawing, present) on SDL's software renderer
// with the images and fonts of the archives, paired with the same frames sent to SDL as plain
// triangles, the canvas's reference drawing; frame_ms is the measured side.
// BusyLevelHudText: the HUD's texts alone, paired the same way; hud_text_ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "BenchLevelContext.h"
#include "CpuImages.h"
#include "Paired.h"
#include "assets/AssetDb.h"
#include "gameplay/Actor.h"
#include "gameplay/Bonus.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameplayTables.h"

namespace {

class TBusyLevel {
 public:
  // Device: draw there with the archives' images and fonts; none: count calls on stand-in images.
  explicit TBusyLevel(TGfxDevice* Device) : C(20, 2, 20, true, Device) {}

  // The images, the effects and level 20 with every enemy in play; empty, or what did not load.
  std::string Load() {
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(VEG_GAME_DIR);
    TAssetDb archive, archive2;
    for (auto [a, name] : {std::pair{&archive, "Data/data.kxq"}, std::pair{&archive2, "Data/gdata.kxq"}}) {
      a->SetFileName(name);
      a->SetOpenMode(TOpenModes::opReadOnly);
    }
    std::string missing;
    if (C.Screen) {
      if (!C.LoadArchive(archive) || !C.LoadArchive(archive2)) missing = "the images and fonts of Data/*.kxq";
    } else {
      C.AddLevelImages();
      C.AddEnemyImages();
    }
    C.Effects.Image = C.Images.FindImage("particles");
    if (archive.Update()) C.Effects.LoadTemplates(archive);
    C.Level_ = std::make_unique<TGameLevel>(C);
    C.Level_->LoadLevel(20);
    std::filesystem::current_path(old);
    if (!C.Level_->Loaded || C.Effects.TemplateCount() == 0)
      missing = "Data/level20.map or the effects of Data/data.kxq";
    // Everyone in play at once.
    for (TEnemy* e : ReserveEnemies) e->Visible = true;
    ActiveEnemies += static_cast<int32_t>(ReserveEnemies.size());
    ReserveEnemies.clear();
    return missing;
  }

  // Two seconds right, two left, a jump every second, fire held half the time; every enemy
  // stunned every 8 s (stars), a bird every 4 s.
  void Step() {
    const float dt = 0.005f;
    C.SetKeysForFrame(FFrame);
    if (FFrame % 1600 == 0) {
      for (int32_t i = 0; i < C.Engine().Count(); ++i)
        if (auto* e = dynamic_cast<TEnemy*>(C.Engine().Items(i)); e && e->Visible) e->Stun();
    }
    if (FFrame % 800 == 0) C.Engine().Create<TBonusBird>(C, bkLife);
    C.Level_->Actor->InvulnerableTime = 1;  // keeps the farmer alive through the run
    C.Engine().FreeKilled();
    C.Engine().MoveAll(dt);
    C.Level_->Update(dt);
    C.Effects.Update(dt);
    ++FFrame;
  }

  void Draw() {
    C.Level_->Draw();
    C.Effects.DrawSystems(C.Engine().Canvas);
  }

  TBenchLevelContext C;

 private:
  int64_t FFrame = 0;
};

void BusyLevelFrame(benchmark::State& State) {
  InitCosTables();
  ResetGameplayTables();
  TBusyLevel L(nullptr);
  if (const std::string missing = L.Load(); !missing.empty()) {
    State.SkipWithError((missing + " did not load").c_str());
    return;
  }
  for (auto _ : State) {
    L.Step();
    L.Draw();
  }
  benchmark::DoNotOptimize(L.C.Canvas.Calls);
  State.counters["sprites"] = L.C.Engine().Count();
  State.counters["effects"] = L.C.Effects.Count();
  State.counters["budget_fraction"] = benchmark::Counter(0.005, benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}

// Device frames of the busy level, drawn by the canvas's fast ways against its plain triangles.
void OnScreen(benchmark::State& State, bool HudOnly) {
  TGfxDevice* device = CpuBenchDevice();
  if (!device) {
    State.SkipWithError("no headless device");
    return;
  }
  InitCosTables();
  ResetGameplayTables();
  TBusyLevel L(device);
  if (const std::string missing = L.Load(); !missing.empty()) {
    State.SkipWithError((missing + " did not load").c_str());
    return;
  }
  TGfxCanvas& canvas = *L.C.Screen;
  TGameLevel& level = *L.C.Level_;
  auto side = [&](bool Plain) {
    return [&, Plain] {
      canvas.SetPlainGeometry(Plain);
      if (HudOnly) {
        device->OnRender = [&](TGfxDevice*) {
          for (const THudText& t : level.HudTexts()) level.DrawHudText(t);
        };
        device->Render(0, false);
      } else {
        L.Step();
        device->OnRender = [&](TGfxDevice*) { L.Draw(); };
        device->Render(0, true);
      }
      device->PresentFrame();
    };
  };
  const std::string name = HudOnly ? "hud_text" : "frame";
  RunPaired(State, {name, 1.0, side(false)}, {"plain_" + name, 1.0, side(true)});
  device->OnRender = nullptr;
  State.counters[name + "_ms"] = State.counters[name + "_us"].value / 1000.0;
  State.counters["sprites"] = L.C.Engine().Count();
}

void BusyLevelFrameOnScreen(benchmark::State& State) { OnScreen(State, false); }
void BusyLevelHudText(benchmark::State& State) { OnScreen(State, true); }

BENCHMARK(BusyLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BusyLevelFrameOnScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BusyLevelHudText)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
