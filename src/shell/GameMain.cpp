// The program: platform start, the game folder as working directory (settings and data sit
// beside the binary), the main window, and its loop until it closes or is told to end.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Platform.h"
#include "shell/Form1.h"
#include "world/Random.h"

namespace {
void EnterGameFolder() {
  std::error_code Ec;
  const std::filesystem::path Exe = std::filesystem::read_symlink("/proc/self/exe", Ec);
  if (Ec || Exe.parent_path().empty()) return;
  std::filesystem::current_path(Exe.parent_path(), Ec);
  if (Ec) std::fprintf(stderr, "Veglantis: cannot enter %s: %s\n", Exe.parent_path().c_str(), Ec.message().c_str());
}
}  // namespace

void RunMessageLoop(TForm1& Form) {
  IClock& Clock = *Form.Services.Clock;
  while (!Form.Finished()) {
    if (TerminationRequested()) {
      Form.Terminate();
      break;
    }
    PumpEvents(Form.Device.get(), Form.Events());
    if (Form.Finished()) break;
    Form.Timer->IdleTick(Clock);
    Form.Timer1->Check(Clock);
  }
}

int RunGame(TForm1& Form) {
  // From start-up to close an exception (std::bad_alloc included) takes the fatal-error path:
  // the message, the settings saved once they were read, exit code 1.
  Form.Guarded([&] { Form.FormCreate(); });
  Form.Guarded([&] { RunMessageLoop(Form); });
  Form.FormDestroy();
  return Form.ExitCode();
}

int VeglantisMain(int, char**) {
  EnterGameFolder();
  if (!PlatformInit()) return 1;  // the reason is on stderr
  // Once per program: the cosine tables, then the one random generator seeded from the clock
  // (the GUI's class registry and the waiting-enemy list need no start-up of their own).
  InitCosTables();
  SeedProgramRandom(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  InstallTerminationHandlers();

  int Code = 0;
  try {
    auto Form = std::make_unique<TForm1>(MakeDefaultServices());
    Form1 = Form.get();
    Code = RunGame(*Form);
  } catch (const std::exception& E) {
    // Only the window's own construction or destruction can get here; there is no window left
    // to show a box on.
    std::fprintf(stderr, "%s: %s\n", FatalCaption, E.what());
    Code = 1;
  } catch (...) {
    std::fprintf(stderr, "%s: Unknown error\n", FatalCaption);
    Code = 1;
  }
  Form1 = nullptr;
  PlatformQuit();
  return Code;
}
