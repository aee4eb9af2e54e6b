// One tick of the frame loop with a state that only renders and presents: the cost of the loop
// itself (state dispatch, frame time, device render, canvas flush, present), headless.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "assets/AssetDb.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "shell/Form1.h"

namespace {

namespace fs = std::filesystem;

class SilentMessages : public IMessageBox {
 public:
  bool Show(TMessageKind, const std::string&, const std::string&) override { return true; }
};

// A game folder with empty archives, so the device starts without any art.
fs::path MakeGameFolder() {
  std::string Pattern = (fs::temp_directory_path() / "veg-bench-XXXXXX").string();
  if (!mkdtemp(Pattern.data())) return {};
  const fs::path Dir = Pattern;
  fs::create_directories(Dir / "Data");
  const std::vector<uint8_t> Empty = TAssetDbWriter::EmptyArchive();
  for (const char* Name : {"Data/data.kxq", "Data/gdata.kxq"}) {
    std::ofstream Out(Dir / Name, std::ios::binary);
    Out.write(reinterpret_cast<const char*>(Empty.data()), static_cast<std::streamsize>(Empty.size()));
  }
  return Dir;
}

void BM_FrameLoopEmptyState(benchmark::State& State) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  const fs::path Old = fs::current_path();
  const fs::path Dir = MakeGameFolder();
  if (Dir.empty() || !PlatformInit()) {
    State.SkipWithError("no headless platform");
    return;
  }
  fs::current_path(Dir);
  {
    TPlatformServices S = MakeDefaultServices();
    auto Clock = std::make_unique<ManualClock>(1000);
    ManualClock* C = Clock.get();
    S.Clock = std::move(Clock);
    S.Messages = std::make_unique<SilentMessages>();
    TForm1 Form(std::move(S));
    Form1 = &Form;
    Form.Device->VSync = false;
    Form.FormCreate();
    if (!Form.Timer->Enabled) State.SkipWithError("the device did not start");
    for (auto _ : State) {
      C->Advance(5);
      Form.TimerTimer();
    }
    Form1 = nullptr;
  }
  fs::current_path(Old);
  fs::remove_all(Dir);
  PlatformQuit();
}
BENCHMARK(BM_FrameLoopEmptyState)->Unit(benchmark::kMicrosecond);

}  // namespace
