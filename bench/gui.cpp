// The GUI: loading the test screen's file, and one frame of update plus paint of that screen
// on a headless device.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CpuImages.h"
#include "Paired.h"
#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "gui/GuiBase.h"
#include "platform/GfxCanvas.h"
#include "platform/GfxDevice.h"

namespace {

const std::string kFixtureDir = VEG_GUI_FIXTURE_DIR;

void BM_LoadTestScreen(benchmark::State& State) {
  const std::string File = kFixtureDir + "/test_screen.kxq";
  for (auto _ : State) {
    TGuiTaskbar Root;
    if (!Root.LoadFromFile(File)) {
      State.SkipWithError("the test screen did not load");
      break;
    }
    benchmark::DoNotOptimize(Root.ChildCount());
  }
}
BENCHMARK(BM_LoadTestScreen);

// Update and paint of the test screen on SDL's software renderer, paired with the same frames
// sent to SDL as plain triangles (the canvas's reference drawing); frame_ms is the measured side.
void BM_TestScreenFrame(benchmark::State& State) {
  TGfxDevice* Device = CpuBenchDevice();
  if (!Device) {
    State.SkipWithError("no headless device");
    return;
  }
  TGfxCanvas Canvas(Device);
  TAssetDb Archive;
  Archive.SetOpenMode(TOpenModes::opReadOnly);
  Archive.SetFileName(kFixtureDir + "/fixture.kxq");
  TGfxImages Images(Device);
  TGfxFonts Fonts(Device);
  Fonts.Canvas = &Canvas;
  Images.LoadFromAssetDb(Archive);
  Fonts.LoadFromAssetDb(Archive);
  auto Gui = std::make_unique<TGuiBase>(Device);
  Gui->SetCanvas(&Canvas);
  Gui->SetImages(&Images);
  Gui->SetFonts(&Fonts);
  if (!Gui->Taskbar()->LoadFromFile(kFixtureDir + "/test_screen.kxq")) {
    State.SkipWithError("the test screen did not load");
    return;
  }
  Gui->MouseMove(0, 60, 60);  // the button shows its hover pattern
  Device->OnRender = [&](TGfxDevice*) {
    Gui->Update();
    Gui->Draw();
  };
  auto side = [&](bool Plain) {
    return [&, Plain] {
      Canvas.SetPlainGeometry(Plain);
      Device->Render(0xFF000000, true);
      Device->PresentFrame();
    };
  };
  RunPaired(State, {"frame", 1.0, side(false)}, {"plain_frame", 1.0, side(true)});
  Device->OnRender = nullptr;
  State.counters["frame_ms"] = State.counters["frame_us"].value / 1000.0;
}
BENCHMARK(BM_TestScreenFrame);

}  // namespace
