// The GUI: loading the test screen's file, one frame of update plus paint of that screen on a
// headless device, and the cost per control of loading one large screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CpuImages.h"
#include "Paired.h"
#include "assets/AssetDb.h"
#include "assets/GfxFont.h"
#include "assets/GfxImage.h"
#include "assets/Stream.h"
#include "gui/GuiBase.h"
#include "gui/GuiObject.h"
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

// A screen file of one screen holding Count controls side by side: edits with their own Tab
// order, radio buttons in four groups each checked in turn, buttons, labels, check boxes, gauges.
std::vector<uint8_t> LargeScreen(int32_t Count) {
  TMemoryStream m;
  auto property = [&](const std::string& Name, uint8_t Kind, const std::string& Value) {
    WriteStreamString(m, Name);
    WriteStreamByte(m, Kind);
    WriteStreamString(m, Value);
  };
  auto control = [&](const std::string& Class, const std::vector<std::pair<std::string, std::string>>& Texts,
                     const std::vector<std::pair<std::string, int32_t>>& Numbers) {
    WriteStreamString(m, Class);
    WriteStreamInteger(m, int32_t(Texts.size() + Numbers.size()));
    for (const auto& [name, value] : Texts) property(name, name == "Checked" ? pkBoolean : pkString, value);
    for (const auto& [name, value] : Numbers) property(name, pkInteger, std::to_string(value));
  };
  WriteStreamInteger(m, 1);
  control("TGuiForm", {{"Name", "scr_large"}}, {{"Width", 800}, {"Height", 600}});
  WriteStreamInteger(m, Count);
  const char* classes[] = {"TGuiEdit", "TGuiRadioButton", "TGuiButton", "TGuiLabel", "TGuiCheckBox", "TGuiGauge"};
  for (int32_t i = 0; i < Count; ++i) {
    const std::string cls = classes[i % 6];
    std::vector<std::pair<std::string, std::string>> texts{{"Name", std::to_string(i).insert(0, 1, 'c')}};
    std::vector<std::pair<std::string, int32_t>> numbers{
        {"Left", (i % 16) * 50}, {"Top", (i / 16) % 30 * 20}, {"Width", 48}, {"Height", 18}};
    if (cls == "TGuiEdit") numbers.emplace_back("TabOrder", i / 6);
    if (cls == "TGuiRadioButton") {
      numbers.emplace_back("GroupIndex", (i / 6) % 4);
      texts.emplace_back("Checked", "True");
    }
    control(cls, texts, numbers);
    WriteStreamInteger(m, 0);
  }
  return m.Data();
}

bool LoadScreen(const std::vector<uint8_t>& Bytes) {
  TGuiTaskbar root;
  TMemoryStream m(Bytes);
  return root.LoadFromStream(m) && root.ChildCount() == 1;
}

// Loading a screen of 3072 controls against one of 192, per control.
void BM_ScreenLoadScaling(benchmark::State& State) {
  const std::vector<uint8_t> small = LargeScreen(192), large = LargeScreen(3072);
  bool ok = true;
  RunPaired(State, {"large", 3072.0, [&] { ok = LoadScreen(large) && ok; }},
            {"small", 16 * 192.0, [&] {
               for (int i = 0; i < 16; ++i) ok = LoadScreen(small) && ok;
             }});
  if (!ok) State.SkipWithError("a screen did not load");
}
BENCHMARK(BM_ScreenLoadScaling)->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace
