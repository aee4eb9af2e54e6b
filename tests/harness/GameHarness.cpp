#include "harness/GameHarness.h"

#include <stdlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "assets/AssetDb.h"
#include "platform/Platform.h"

namespace fs = std::filesystem;

class GameHarness::TFrameCounter : public TGfxDeviceSubscriber {
 public:
  using TGfxDeviceSubscriber::TGfxDeviceSubscriber;
  int Frames = 0;
  void HandleNotice(int32_t Code) override {
    if (Code == msgBeginScene) ++Frames;
  }
};

namespace {
void WriteBytes(const TempDir& Dir, std::string_view Rel, const std::vector<uint8_t>& Bytes) {
  Dir.WriteFile(Rel, std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()));
}

void CopyBuiltGame(const TempDir& Dir) {
  const fs::path Built = VEG_GAME_DIR;
  for (const char* Sub : {"Data", "Sounds", "wdata"}) {
    if (fs::exists(Built / Sub))
      fs::copy(Built / Sub, Dir.Path() / Sub, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}
}  // namespace

GameHarness::GameHarness(THarnessOptions Options) : FOptions(Options) {
  // Headless whatever the caller's environment says.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  if (!PlatformInit()) throw std::runtime_error("the platform did not start");
  InitCosTables();

  switch (FOptions.Data) {
    case THarnessData::hdNone:
      break;
    case THarnessData::hdEmptyArchives:
      WriteBytes(FDir, "Data/data.kxq", TAssetDbWriter::EmptyArchive());
      WriteBytes(FDir, "Data/gdata.kxq", TAssetDbWriter::EmptyArchive());
      break;
    case THarnessData::hdBuilt:
      CopyBuiltGame(FDir);
      break;
  }
  FDir.Enter();

  TPlatformServices S;
  auto Clock = std::make_unique<ManualClock>(FOptions.StartTick);
  auto Sound = std::make_unique<RecordingSound>();
  auto Messages = std::make_unique<RecordingMessages>();
  auto Shell = std::make_unique<RecordingShell>();
  auto Http = std::make_unique<ScriptedHttp>();
  auto Clipboard = std::make_unique<RecordingClipboard>();
  FClock = Clock.get();
  FSound = Sound.get();
  FMessages = Messages.get();
  FShell = Shell.get();
  FHttp = Http.get();
  FClipboard = Clipboard.get();
  S.Clock = std::move(Clock);
  S.Sound = std::move(Sound);
  S.Messages = std::move(Messages);
  S.Shell = std::move(Shell);
  S.Http = std::move(Http);
  S.Clipboard = std::move(Clipboard);

  FForm = std::make_unique<TForm1>(std::move(S));
  Form1 = FForm.get();
  // Frames as fast as the ticks come.
  FForm->Device->VSync = false;
  FForm->ReadMouse = [this] { return FMouse; };
  FForm->ModalWait = [this](TWindowEvents& Panel) {
    ++PanelWaits;
    if (PanelInput.empty()) throw std::runtime_error("the message panel waits for input the test never gives");
    auto Step = std::move(PanelInput.front());
    PanelInput.pop_front();
    Step(Panel);
  };
  FForm->OnStateCall = [this](TStateCall Call, uint8_t State) { Calls.push_back({Call, State}); };
  FCounter = std::make_unique<TFrameCounter>(FForm->Device.get());
  if (FOptions.Create) Create();
}

GameHarness::~GameHarness() {
  FCounter.reset();
  FForm.reset();
  FDir.Leave();
  PlatformQuit();
}

void GameHarness::Create() { FForm->FormCreate(); }

void GameHarness::Step(int N, uint32_t Ms) {
  for (int I = 0; I < N && !FForm->Finished(); ++I) {
    FClock->Advance(Ms);
    if (FForm->Timer->Enabled) FForm->TimerTimer();
    FForm->Timer1->Check(*FClock);
    FStates.push_back(GameState);
  }
}

bool GameHarness::AwaitScoreExchange(int MaxMs) {
  const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(MaxMs);
  while (FForm->ScoreExchange && !FForm->ScoreExchange->Finished()) {
    if (std::chrono::steady_clock::now() > Until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int GameHarness::StepUntil(const std::function<bool()>& Done, int MaxTicks, uint32_t Ms) {
  for (int I = 1; I <= MaxTicks && !FForm->Finished(); ++I) {
    Step(1, Ms);
    if (Done()) return I;
  }
  return -1;
}

void GameHarness::KeyDown(uint16_t Key, uint8_t Shift) { FForm->Events().KeyDown(Key, Shift); }
void GameHarness::KeyUp(uint16_t Key, uint8_t Shift) { FForm->Events().KeyUp(Key, Shift); }

void GameHarness::Press(uint16_t Key, uint32_t Ms) {
  KeyDown(Key);
  Step(1, Ms);
  KeyUp(Key);
}

void GameHarness::KeyPress(uint8_t Ch) { FForm->Events().KeyPress(Ch); }

void GameHarness::MouseMove(int32_t X, int32_t Y, uint8_t Shift) {
  FMouse = {X, Y};
  FForm->Events().MouseMove(Shift, X, Y);
}

void GameHarness::Click(int32_t X, int32_t Y) {
  TWindowEvents& E = FForm->Events();
  MouseMove(X, Y);
  E.MouseDown(TMouseButton::mbLeft, ssLeft, X, Y);
  E.Click();
  E.MouseUp(TMouseButton::mbLeft, 0, X, Y);
}

void GameHarness::DoubleClick(int32_t X, int32_t Y) {
  TWindowEvents& E = FForm->Events();
  FMouse = {X, Y};
  E.DblClick();
  E.MouseDown(TMouseButton::mbLeft, ssLeft | ssDouble, X, Y);
  E.MouseUp(TMouseButton::mbLeft, 0, X, Y);
}

void GameHarness::FocusLost() { FForm->Events().Activate(false); }
void GameHarness::FocusGained() { FForm->Events().Activate(true); }
void GameHarness::Hide() { FForm->Events().Hidden(); }
void GameHarness::CloseRequest() { FForm->Events().CloseRequest(); }
void GameHarness::Expose() { FForm->Events().Exposed(); }

std::vector<TColorWord> GameHarness::ReadPixels() {
  std::vector<TColorWord> Out;
  FForm->Device->ReadPixels(Out);
  return Out;
}

TColorWord GameHarness::Pixel(int32_t X, int32_t Y) {
  FPixels = ReadPixels();
  const int32_t W = FForm->Device->Width;
  const size_t I = static_cast<size_t>(Y) * static_cast<size_t>(W) + static_cast<size_t>(X);
  return I < FPixels.size() && X >= 0 && X < W && Y >= 0 ? FPixels[I] : 0;
}

bool GameHarness::SavePng(const fs::path& File) { return FForm->Device->SavePng(File.string()); }

int GameHarness::Frames() const { return FCounter->Frames; }

void GameHarness::ClearTraces() {
  Calls.clear();
  FStates.clear();
}
