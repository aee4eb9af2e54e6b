// The quit screen's "wdata\config.ini" from arbitrary bytes, read in a game folder (so the names
// it gives can be found), then drawn with its countdown and clicked as the quit state does. A
// configuration is either whole or not loaded, never more buttons than a screen holds, and a
// countdown that always runs out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/ShareScreen.h"
#include "shell/Form1.h"
#include "support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzGame& game = TFuzzGame::Get();
  const TFuzzGame::TInFolder in(game);
  TForm1& f = game.Form();
  // The countdown font's scale is set from the configuration, measured at the scale it has.
  TGfxFont* font = f.Fonts->FindFont(ShareFontName);
  if (font) font->Scale = 1.0;

  TShareScreen screen(f.Device.get());
  const bool ok = screen.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), f.Fonts.get());
  if (screen.Buttons.size() > static_cast<size_t>(MaxShareButtons)) std::abort();
  if (ok && (screen.Countdown < 0 || screen.Countdown > 10 * MaxShareCountdownSeconds)) std::abort();
  for (const auto& b : screen.Buttons)
    if (b->Width < 1 || b->Width > MaxShareButtonSize || b->Height < 1 || b->Height > MaxShareButtonSize) std::abort();

  // One frame of the quit screen with the number showing, one after it has run out.
  auto GameRender = std::move(f.Device->OnRender);
  for (int32_t countdown : {screen.Countdown > 0 ? screen.Countdown : 50, 0}) {
    screen.Countdown = countdown;
    f.Device->OnRender = [&](TGfxDevice*) {
      screen.UpdateHover(400, 300);
      screen.Draw(*f.MyCanvas, f.Fonts.get());
    };
    f.Device->Render(0, true);
  }
  f.Device->OnRender = std::move(GameRender);
  for (const auto& b : screen.Buttons) {
    const float x = static_cast<float>(b->X) + static_cast<float>(b->Width) / 2;
    const float y = static_cast<float>(b->Y) + static_cast<float>(b->Height) / 2;
    if (TShareButton* hit = screen.ButtonAt(x, y)) screen.Click(*hit, [] {}, *f.Services.Shell);
  }
  if (font) font->Scale = 1.0;
  return 0;
}
