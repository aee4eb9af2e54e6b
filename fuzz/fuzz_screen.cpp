// Screen files from arbitrary bytes, with the game's own images and fonts: loaded into a root as
// the game loads them, every screen shown, updated, painted once through a frame of the real
// canvas (so every text is measured and drawn), then fed some input.
#include <cstddef>
#include <cstdint>

#include "assets/Stream.h"
#include "gui/GuiTaskbar.h"
#include "gui/GuiTypes.h"
#include "platform/GfxCanvas.h"
#include "shell/Form1.h"
#include "support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzGame& game = TFuzzGame::Get();
  const TFuzzGame::TInFolder in(game);
  TForm1& f = game.Form();
  TMemoryStream S(data, size);
  TGuiTaskbar Root;
  Root.LoadFromStream(S);
  Root.Bounds = TRect{0, 0, f.Device->Width, f.Device->Height};
  // The game shows one screen at a time; here all of them are painted.
  for (int32_t I = 0; I < Root.ChildCount(); ++I) Root.GetChild(I)->Show();
  Root.Update();

  auto GameRender = std::move(f.Device->OnRender);
  f.Device->OnRender = [&Root](TGfxDevice* D) {
    GuiCanvas->SetClipping(TRect{0, 0, D->Width, D->Height});
    Root.Paint();
  };
  f.Device->Render(0, true);
  f.Device->OnRender = std::move(GameRender);

  Root.MouseMove(0, 100, 100);
  Root.MouseDown(0, 0, 100, 100);
  Root.MouseMove(0, 300, 200);
  Root.Click();
  Root.MouseUp(0, 0, 300, 200);
  Root.KeyDown(9, 0);
  Root.KeyPress('a');
  Root.KeyUp(9, 0);
  Root.Update();
  Root.FindControl("spec1");
  return 0;
}
