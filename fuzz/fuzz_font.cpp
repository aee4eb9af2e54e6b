// Loads arbitrary bytes as a font record, then measures and draws a text taken from the input.
// Input: one length byte L, L bytes of text, then the font record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "assets/GfxFont.h"
#include "assets/Stream.h"
#include "platform/GfxCanvas.h"
#include "platform/GfxDevice.h"

namespace {
TGfxDevice* Device() {
  static std::unique_ptr<TGfxDevice> device = [] {
    { TDXMultiTexture warm(nullptr); }  // the texture registry must outlive the device
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto d = std::make_unique<TGfxDevice>();
    d->VSync = false;
    return d->Initialize() ? std::move(d) : nullptr;
  }();
  return device.get();
}

// Checks every glyph draw instead of drawing it.
class TCheckingCanvas : public TGfxCanvas {
 public:
  TCheckingCanvas() : TGfxCanvas(nullptr) {}
  void DrawTexturedQuad(const TDXMultiTexture* Image, const TQuad&, TDrawEffect, const TPatternRef& Ref,
                        const TCornerColors&) override {
    TQuad tc;
    int32_t tex = 0;
    if (Image->SelectPattern(Ref, tc, tex) && (tex < 0 || tex >= Image->TextureCount())) std::abort();
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const size_t textLength = Data[0] < Size - 1 ? Data[0] : Size - 1;
  const std::string text(reinterpret_cast<const char*>(Data + 1), textLength);
  static TCheckingCanvas canvas;
  TGfxFonts fonts(Device());
  fonts.Canvas = &canvas;
  TGfxFont* font = fonts.Add();
  TMemoryStream m(Data + 1 + textLength, Size - 1 - textLength);
  if (!font->LoadFromStream(m, TGfxQuality::aqHigh, TAlphaLevel::alFull)) return 0;
  font->TextWidth(text);
  font->Style = static_cast<TFontStylesFx>(textLength & 15);
  font->TextOut(text, 0, 0, 0xFFFFFFFF);
  return 0;
}
