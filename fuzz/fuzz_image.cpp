// Loads arbitrary bytes as an image record into real (headless) textures and selects patterns.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "assets/GfxImage.h"
#include "assets/Stream.h"
#include "support/FuzzDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TGfxImage image(FuzzDevice());
  TMemoryStream m(Data, Size);
  if (!image.LoadFromStream(m)) return 0;
  TQuad tc;
  int32_t tex = 0;
  for (int32_t p : {-1, 0, 1, image.PatternCount() - 1, image.PatternCount(), 0x7FFFFFFF}) {
    TPatternRef r = PatternRefOf(p);
    r.FlipH = static_cast<uint8_t>(p & 1);
    if (image.SelectPattern(r, tc, tex) && (tex < 0 || tex >= image.TextureCount())) std::abort();
  }
  return 0;
}
