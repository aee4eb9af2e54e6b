// A particle template from arbitrary bytes: loaded as the game loads a record, then run as an
// effect for a second of frames, each frame drawn with the game's particle image. Nothing may
// crash, read out of bounds or overflow.
#include <cstddef>
#include <cstdint>

#include "assets/Stream.h"
#include "shell/Form1.h"
#include "support/FuzzGame.h"
#include "world/ParticleManager.h"

namespace {
// The game draws every particle; the renderer fills little of such a screen.
constexpr int32_t ScreenWidth = 80, ScreenHeight = 60;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TFuzzGame& game = TFuzzGame::Get(ScreenWidth, ScreenHeight);
  const TFuzzGame::TInFolder in(game);
  TForm1& f = game.Form();
  TMemoryStream Stream(Data, Size);
  TXParticleSystem Reader(0);
  if (!Reader.LoadSettings(&Stream)) return 0;

  ParticleRandom().Reset();
  TXParticleManager Manager;
  Manager.Canvas = f.MyCanvas.get();
  Manager.Image = f.Images->FindImage("particles");
  Manager.AddTemplate(Reader.Settings, "fuzz.pss");
  TParticleHandle H = Manager.Spawn("FUZZ.pss", Vec2(40, 30));
  if (TXParticleSystem* S = H.Get()) {
    S->SetCapacity(300);  // keeps a run short; the code paths are the same
    S->AddEmitPoint(TPoint{-5, 7});
  }
  auto GameRender = std::move(f.Device->OnRender);
  f.Device->OnRender = [&](TGfxDevice*) { Manager.DrawSystems(f.MyCanvas.get()); };
  for (int Frame = 0; Frame < 20 && Manager.Count() > 0; ++Frame) {
    if (TXParticleSystem* S = H.Get()) S->MoveBy(Vec2(3, -2), Frame % 2 == 0);
    Manager.Update(Frame == 0 ? 0.0f : 0.05f);
    f.Device->Render(0, true);
  }
  f.Device->OnRender = std::move(GameRender);
  return 0;
}
