/*
 * Builds one game in its own folder and keeps it for the whole process, so state left by one input
 * is still there for the next. The constructor prepares drivers and data, starts the platform,
 * then moves the services into the form before FormCreate runs; the destructor undoes this in
 * reverse.
 */
#include "support/FuzzGame.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/Clock.h"
#include "platform/GfxTexture.h"
#include "platform/Platform.h"
#include "shell/Form1.h"
#include "support/FuzzFile.h"
#include "support/FuzzServices.h"
#include "world/geometry/Geometry.h"

namespace fs = std::filesystem;

TFuzzGame& TFuzzGame::Get(int32_t ScreenWidth, int32_t ScreenHeight) {
  static std::unique_ptr<TFuzzGame> game(new TFuzzGame(ScreenWidth, ScreenHeight));
  return *game;
}

TFuzzGame::TFuzzGame(int32_t ScreenWidth, int32_t ScreenHeight) {
  { TDXMultiTexture warm(nullptr); }  // the texture registry must outlive the device
  // The final 1 replaces values already in the environment, so a developer's own driver settings
  // cannot open a real window or sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);

  std::string tmpl = (fs::temp_directory_path() / "veg-fuzz-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  FFolder = tmpl;
  const fs::path built = VEG_GAME_DIR;
  for (const char* sub : {"Data", "wdata"})
    if (fs::exists(built / sub)) fs::copy(built / sub, FFolder / sub, fs::copy_options::recursive);
  const TInFolder in(*this);

  if (!PlatformInit()) std::abort();
  InitCosTables();
  TPlatformServices s;
  auto clock = std::make_unique<ManualClock>(1000);
  auto messages = std::make_unique<TQuietMessages>();
  // Both raw pointers are taken before the moves below empty their owners; Step and LastMessage
  // use them later.
  FClock = clock.get();
  FMessages = messages.get();
  s.Clock = std::move(clock);
  s.Sound = std::make_unique<TSilentSound>();
  s.Http = std::make_unique<TNoHttp>();
  s.Shell = std::make_unique<TNoShell>();
  s.Messages = std::move(messages);
  s.Clipboard = std::make_unique<TEmptyClipboard>();

  FForm = std::make_unique<TForm1>(std::move(s));
  Form1 = FForm.get();
  FForm->Device->VSync = false;
  FForm->Device->Width = ScreenWidth;
  FForm->Device->Height = ScreenHeight;
  FForm->ReadMouse = [] { return TPoint{400, 300}; };
  // The fixture's settings stay the defaults, whatever a run would save.
  FForm->OnSaveConfig = nullptr;
  FForm->OnOpenPlayLink = nullptr;
  FForm->FormCreate();
  if (!FForm->DeviceOk()) {
    std::fprintf(stderr, "the game did not start in %s: %s\n", FFolder.c_str(), FMessages->Last.c_str());
    std::abort();
  }
}

TFuzzGame::~TFuzzGame() {
  {
    // This guard ends before remove_all, so the process has left the folder when it is deleted.
    // The form is destroyed while the platform is still up.
    const TInFolder in(*this);
    FForm.reset();
    Form1 = nullptr;
    PlatformQuit();
  }
  std::error_code ec;
  fs::remove_all(FFolder, ec);
}

TFuzzGame::TInFolder::TInFolder(const TFuzzGame& Game) : FOld(fs::current_path()) { fs::current_path(Game.FFolder); }

TFuzzGame::TInFolder::~TInFolder() {
  // The error code overload keeps a failed return from throwing out of a destructor.
  std::error_code ec;
  fs::current_path(FOld, ec);
}

void TFuzzGame::WriteFile(std::string_view Rel, const uint8_t* Data, size_t Size) const {
  WriteFuzzBytes(FFolder / fs::path(Rel), Data, Size);
}

void TFuzzGame::Step(int N, uint32_t Ms) {
  // Step(4, 50) advances the clock 200 ms over four frames, or less if the form finishes first.
  // Timer1 is checked even while the frame timer is off.
  for (int i = 0; i < N && !FForm->Finished(); ++i) {
    FClock->Advance(Ms);
    if (FForm->Timer->Enabled) FForm->TimerTimer();
    FForm->Timer1->Check(*FClock);
  }
}

const std::string& TFuzzGame::LastMessage() const { return FMessages->Last; }
