// The GUI: loading the test screen's file, and one frame of update plus paint of that screen
// on a headless device.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "gui/GuiBase.h"
#include "platform/GfxCanvas.h"
#include "platform/GfxDevice.h"
#include "platform/Platform.h"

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

void BM_TestScreenFrame(benchmark::State& State) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  if (!PlatformInit()) {
    State.SkipWithError("no platform");
    return;
  }
  {
    TGfxDevice Device;
    Device.VSync = false;
    if (!Device.Initialize()) {
      State.SkipWithError("no device");
      PlatformQuit();
      return;
    }
    TGfxCanvas Canvas(&Device);
    TAssetDb Archive;
    Archive.SetOpenMode(TOpenModes::opReadOnly);
    Archive.SetFileName(kFixtureDir + "/fixture.kxq");
    TGfxImages Images(&Device);
    TGfxFonts Fonts(&Device);
    Fonts.Canvas = &Canvas;
    Images.LoadFromAssetDb(Archive);
    Fonts.LoadFromAssetDb(Archive);
    auto Gui = std::make_unique<TGuiBase>(&Device);
    Gui->SetCanvas(&Canvas);
    Gui->SetImages(&Images);
    Gui->SetFonts(&Fonts);
    if (!Gui->Taskbar()->LoadFromFile(kFixtureDir + "/test_screen.kxq")) State.SkipWithError("the test screen did not load");
    Gui->MouseMove(0, 60, 60);  // the button shows its hover pattern
    Device.OnRender = [&](TGfxDevice*) {
      Gui->Update();
      Gui->Draw();
    };
    for (auto _ : State) Device.Render(0xFF000000, true);
    Device.OnRender = nullptr;
    Gui.reset();
  }
  PlatformQuit();
}
BENCHMARK(BM_TestScreenFrame);

}  // namespace
