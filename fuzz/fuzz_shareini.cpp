// The quit screen's "wdata\config.ini" from arbitrary bytes: a configuration is either whole or
// not loaded, never more buttons than a screen holds, and a countdown that always runs out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/ShareScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TShareScreen screen(nullptr);
  const bool ok = screen.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size), nullptr);
  if (screen.Buttons.size() > static_cast<size_t>(MaxShareButtons)) std::abort();
  if (ok && (screen.Countdown < 0 || screen.Countdown > 10 * MaxShareCountdownSeconds)) std::abort();
  for (const auto& b : screen.Buttons)
    if (b->Width < 1 || b->Width > MaxShareButtonSize || b->Height < 1 || b->Height > MaxShareButtonSize) std::abort();
  return 0;
}
